// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What deleting one imported exam touches, taken from its exam_list record; absent fields are
// empty text.
struct ExamDeletionPlan
{
    QString examUniqueCode;
    QString examFilePath;
    QString imageDirectoryPath;

    friend bool operator==(const ExamDeletionPlan &, const ExamDeletionPlan &) = default;
};
