// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mistakes/PartialRunBuilder.h"

#include "core/scoring/ExamScoringService.h"

#include <memory>

// Makes an unanswered exam out of chosen questions: retryExam() scores the run and hands the
// incorrect positions to pick(), which copies those questions and has clearAnswers() empty each
// copy.
Exam PartialRunBuilder::retryExam(const Exam &finishedRun)
{
    return pick(finishedRun, ExamScoringService().score(finishedRun).incorrectPositions());
}

Exam PartialRunBuilder::pick(const Exam &exam, const QList<qsizetype> &positions)
{
    // Copies the exam's own fields; the question pointers that come along are shared with the
    // source and are dropped at once.
    Exam partial = exam;
    partial.Questions.clear();
    for (qsizetype position : positions) {
        // Positions outside the exam are skipped: 2 and 9 in an exam of five questions give one
        // question.
        if (position < 0 || position >= exam.Questions.size())
            continue;
        // A new object, because clearing through the shared pointer would wipe the answers in the
        // caller's exam.
        auto copy = std::make_shared<Questions>(*exam.Questions.at(position));
        clearAnswers(*copy);
        partial.Questions.append(std::move(copy));
    }
    return partial;
}

void PartialRunBuilder::clearAnswers(Questions &question)
{
    question.marked = false;
    question.selectedOption.reset();
    question.selectedOptions.clear();
    for (ImagesItems &image : question.ImagesItems) {
        for (QList<Coordinate> *areas : {&image.SelectedCoordinates, &image.PlacedCoordinates}) {
            for (Coordinate &area : *areas) {
                area.clicked = false;
                area.targetId.reset();
                area.receiveLabel.reset();
                area.id.reset();
            }
        }
    }
}
