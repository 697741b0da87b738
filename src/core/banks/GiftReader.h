// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/banks/BankReadResult.h"

#include <QByteArray>

// A GIFT question bank (Moodle's plain-text format), UTF-8. Questions are separated by blank
// lines; "//" starts a comment line; "$CATEGORY: path" sets the category of the questions after
// it. A question is [::title::] [[format]] text {answers} [text], where the answers are
// =right ~wrong ~%50%partly-right, each with an optional #feedback, then ####general feedback;
// or T, TRUE, F, FALSE. One = answer makes a single choice; several, or a ~ answer worth more
// than 0 %, a multiple choice. \: \~ \= \# \{ \} \\ and \n stand for the character itself (\n: a line
// break). Essay, numerical, matching, short-answer and description questions are skipped.
class GiftReader
{
public:
    GiftReader() = delete;

    static BankReadResult read(const QByteArray &text);
};
