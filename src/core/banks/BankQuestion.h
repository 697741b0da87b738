// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// A line of a question text: plain text, or a picture standing on a line of its own.
struct RichLine
{
    QString text;
    QString picture; // not empty: the line shows this picture (a bank's file reference or an exam image name)

    bool isPicture() const { return !picture.isEmpty(); }
    friend bool operator==(const RichLine &, const RichLine &) = default;
};

struct BankChoice
{
    QString text;
    bool correct = false;
    friend bool operator==(const BankChoice &, const BankChoice &) = default;
};

// A matching pair: the subquestion and its answer; without a subquestion, an extra answer that
// belongs nowhere.
struct BankPair
{
    QString question;
    QString answer;
    friend bool operator==(const BankPair &, const BankPair &) = default;
};

// A choice or matching question between an exam and a question bank, in neither's format.
struct BankQuestion
{
    enum class Kind { SingleChoice, MultipleChoice, TrueFalse, Matching };

    Kind kind = Kind::SingleChoice;
    QString where;    // for notes: "line 12", "\"Name\"", "question 3"
    QString name;     // the bank's title of the question, if any
    QString category; // the bank's category path, if any
    QList<RichLine> lines;
    QList<BankChoice> choices; // true/false: "True" then "False"
    QList<BankPair> pairs;     // matching
    QString explanation;       // plain text, lines separated by "\n"
    QMap<QString, QByteArray> pictures; // a bank's embedded files by reference
    friend bool operator==(const BankQuestion &, const BankQuestion &) = default;
};
