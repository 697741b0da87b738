// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// One question a bank conversion skipped or changed: where it is (a line of a GIFT file, the name
// of a Moodle question, the number of an exam question) and what happened to it.
struct BankNote
{
    QString where;
    QString text;

    QString toString() const { return where + QStringLiteral(": ") + text; }
    friend bool operator==(const BankNote &, const BankNote &) = default;
};
