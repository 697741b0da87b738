// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/banks/BankReadResult.h"

#include <QByteArray>

// A GIFT question bank (Moodle's plain-text format), UTF-8, read as Moodle reads it. Questions
// are separated by blank lines; "//" starts a comment line; "$CATEGORY: path" sets the category
// of the questions after it. A question is [::title::] [[format]] text {answers} [text], where
// the answers are =right ~wrong ~%50%partly-right, each with an optional #feedback, then
// ####general feedback; or T, TRUE, F, FALSE; or =subquestion -> answer pairs (matching, "= ->
// answer" an extra answer). A choice question with an = answer is a single choice (every answer
// worth 100 % right, partial credit counted wrong); with ~ answers only, a multiple choice of
// the answers worth more than 0 %. [html], [moodle], [plain] or [markdown] may start any text.
// \: \~ \= \# \{ \} \\ and \n stand for the character itself (\n: a line break). Essay,
// numerical, short-answer and description questions are skipped.
class GiftReader
{
public:
    GiftReader() = delete;

    static BankReadResult read(const QByteArray &text);
};
