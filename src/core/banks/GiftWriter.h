// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/banks/BankNote.h"
#include "core/banks/BankQuestion.h"

#include <QByteArray>
#include <QList>

// Bank questions as GIFT: one question per paragraph, ::name:: first, the answers one per
// line, the explanation as general feedback (####). GIFT carries no pictures: picture lines are
// left out and noted.
class GiftWriter
{
public:
    GiftWriter() = delete;

    struct Result
    {
        QByteArray text;
        QList<BankNote> notes;
    };

    static Result write(const QList<BankQuestion> &questions);
    // Text with GIFT's special characters escaped and line breaks as \n.
    static QString escape(const QString &text);
    // escape(text), with [plain] before a text that starts like a format marker.
    static QString protectedText(const QString &text);
};
