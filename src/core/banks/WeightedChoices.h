// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/banks/BankQuestion.h"

#include <QList>
#include <QString>
#include <QStringList>

// The choices of a bank's choice question from the part of the mark each answer is worth, in
// percent, scored as the learning system scores them. A single choice: every answer worth the
// best mark is right (any one of them scores); answers worth part of it count as wrong and are
// listed. A multiple choice: the answers worth more than nothing are right. Empty choices are
// listed; a question whose right choice is empty cannot be packed.
class WeightedChoices
{
public:
    WeightedChoices() = delete;

    struct Answer
    {
        QString text;
        double weight = 0;
    };

    struct Outcome
    {
        QString skipped;   // not empty: why the question cannot be packed
        QStringList notes; // for a packed question
    };

    // Fills the question's kind and choices.
    static Outcome fill(BankQuestion &question, const QList<Answer> &answers, bool single);
    // "50", "33.33"
    static QString percent(double weight);
};
