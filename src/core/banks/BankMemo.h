// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The bank's category and name of a question, kept in the exam question's carried "Memo" as
// lines "Category: path" and "Name: title", so that they go back out with the question.
class BankMemo
{
public:
    BankMemo() = delete;

    struct Fields
    {
        QString category;
        QString name;
    };

    // None when both are empty.
    static std::optional<QString> make(const QString &category, const QString &name);
    static Fields parse(const std::optional<QString> &memo);
};
