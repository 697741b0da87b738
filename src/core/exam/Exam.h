// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Questions.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

using QuestionPtr = std::shared_ptr<Questions>;
// A question to read, never to answer: views get these and ask the run session for changes.
using ConstQuestionPtr = std::shared_ptr<const Questions>;
using QuestionList = QList<QuestionPtr>;

// The whole exam document. Copying an Exam shares its question objects (see Questions);
// clone() makes independent copies.
class Exam
{
public:
    std::optional<QString> ExamTitle;
    std::optional<QString> ExamCode;
    std::optional<QString> ExamVersion;
    // Carried exactly as read; null means absent.
    nlohmann::ordered_json Certification;
    QuestionList Questions; // never holds null pointers
    std::optional<QString> UniqueCode;
    std::optional<QString> CreateTime;
    std::optional<bool> ExamStatus;
    QStringList ExamImgs;

    // Throws JsonReadError when object is not an object or a value has the wrong type;
    // no partial exam is produced.
    static Exam fromJson(const nlohmann::ordered_json &object);
    nlohmann::ordered_json toJson() const;

    Exam clone() const;
};
