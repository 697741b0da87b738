// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"

#include <functional>

class QVBoxLayout;
class QWidget;

// Lays out the question text of a picture question: runs of ordinary lines as the question's
// rich text, and each line that shows the answer image as the widget `interactive` makes for
// the picture name of that line.
class PictureQuestionRows
{
public:
    PictureQuestionRows() = delete;

    static void add(QVBoxLayout *layout, const Questions &question, const QString &imageDirectory,
                    const std::function<QWidget *(const QString &pictureName)> &interactive);
};
