// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What deleting one imported exam removed, and what it left and why.
struct ExamDeletionResult
{
    qint64 examRows = 0;    // exam_list rows
    qint64 historyRows = 0; // exam_history rows, paused and finished
    bool examFileDeleted = false;
    bool imageDirectoryDeleted = false;
    // Recorded paths that lie outside the exam root or the image root and were not touched.
    QStringList leftAlone;
    // Other things left in place, each "path: reason" (a directory where the stored copy belongs).
    QStringList leftBehind;
};
