// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/ChoicesItems.h"
#include "core/exam/ImagesItems.h"

#include <QList>
#include <QString>
#include <nlohmann/json.hpp>

#include <optional>

// One question of an exam, with the answer a run records into it. Questions are held through
// std::shared_ptr (Exam::Questions), so a run's list and the exam it was cut from share them.
// Inside records whose field has the same name, the types are written ::ChoicesItems, ::ImagesItems.
class Questions
{
public:
    // QuestionType codes; any other value, or none, is a text-only question.
    static constexpr qint64 singleChoice = 0;
    static constexpr qint64 multipleChoice = 1;
    static constexpr qint64 dragAndDrop = 2;
    static constexpr qint64 hotArea = 3;

    std::optional<qint64> ID;
    std::optional<QString> Ask;
    std::optional<QString> Explanation;
    std::optional<qint64> QuestionType;
    QList<::ChoicesItems> ChoicesItems;
    QList<::ImagesItems> ImagesItems;
    std::optional<QString> Memo;
    std::optional<QString> AnswerContent;
    std::optional<QString> AskHtml;
    std::optional<QString> AnswerContentHtml;
    std::optional<QString> uniqueCode;
    std::optional<QString> questionAnswer;
    bool isLocked = false;
    bool marked = false;
    QList<::ChoicesItems> selectedOptions;
    std::optional<::ChoicesItems> selectedOption;

    // The answer given, as a short text: the label of the chosen choice (single choice), the
    // labels of the chosen choices each followed by a blank (multiple choice); "-" for no
    // answer and for the other kinds.
    QString answer() const;

    // Throws JsonReadError on a value of the wrong type.
    static Questions fromJson(const nlohmann::ordered_json &object);
    nlohmann::ordered_json toJson() const;

    friend bool operator==(const Questions &, const Questions &) = default;
};
