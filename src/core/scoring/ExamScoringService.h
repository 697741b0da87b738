// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "core/scoring/ExamScoringResult.h"

#include <QList>

// Decides for every question of a run whether the answer recorded in it is correct, and counts
// the ones that are not. Each question is right or wrong; nothing is weighted or timed.
class ExamScoringService
{
public:
    // Every question's outcome in run order, and the count of incorrect ones.
    ExamScoringResult score(const Exam &exam) const;
    static QuestionOutcome outcome(const Questions &question);

    // The answer image of a hot-area or drag-and-drop question: the last picture of Category 2,
    // or null when there is none. Points into images.
    static const ImagesItems *_findAnswerImage(const QList<ImagesItems> &images);

private:
    static bool _isSingleSelectCorrect(const Questions &question);
    static bool _isMultipleSelectCorrect(const Questions &question);
    static bool _isDragDropCorrect(const Questions &question);
    static bool _isHotAreaCorrect(const Questions &question);
};
