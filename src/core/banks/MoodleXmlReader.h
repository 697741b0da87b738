// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/banks/BankReadResult.h"

#include <QByteArray>

// A Moodle XML question bank (<quiz> of <question> elements), read with QXmlStreamReader as
// Moodle reads it. multichoice becomes single or multiple choice (after <single>), truefalse a
// single choice of True and False, matching a matching question; category questions set the
// category of the questions after them; every other kind is skipped with a note naming the
// question. A DOCTYPE that declares entities is refused.
class MoodleXmlReader
{
public:
    MoodleXmlReader() = delete;

    static BankReadResult read(const QByteArray &xml);
};
