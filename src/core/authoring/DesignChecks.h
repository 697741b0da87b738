// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/authoring/DesignProblem.h"
#include "core/exam/Exam.h"

#include <QStringList>

// Everything that keeps an exam from working as its author means it, found without widgets. It
// reads only its arguments, so the designer runs it on a worker over a copy of the exam.
class DesignChecks
{
public:
    DesignChecks() = delete;

    // pictureFiles: the names of the files in the exam's picture folder.
    static DesignProblems run(const Exam &exam, const QStringList &pictureFiles);
    static bool hasErrors(const DesignProblems &problems);

    // Why the import would refuse this unique code, or empty when it takes it.
    static QString uniqueCodeProblem(const std::optional<QString> &code);
    // The picture files a question refers to: its text's and answer text's picture lines, its
    // answer picture and its tiles' pictures.
    static QStringList picturesOf(const Questions &question);
};
