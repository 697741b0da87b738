// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/scoring/ExamScoringService.h"

#include "core/scoring/AnswerVerdict.h"

#include <algorithm>

ExamScoringResult ExamScoringService::score(const Exam &exam) const
{
    QList<QuestionOutcome> outcomes;
    outcomes.reserve(exam.Questions.size());
    for (const QuestionPtr &question : exam.Questions)
        outcomes.append(outcome(*question));
    // The result's constructor counts the entries equal to incorrect, so a notScored question
    // keeps its position in the list without raising the count.
    return ExamScoringResult(std::move(outcomes));
}

// Picks the check by QuestionType. A question with no type, or with a type outside the four kinds,
// is notScored rather than incorrect. KindBreakdown relies on this before it reads the type.
QuestionOutcome ExamScoringService::outcome(const Questions &question)
{
    const auto judged = [](bool correct) { return correct ? QuestionOutcome::correct : QuestionOutcome::incorrect; };
    if (!question.QuestionType)
        return QuestionOutcome::notScored;
    switch (*question.QuestionType) {
    case Questions::singleChoice:
        return judged(_isSingleSelectCorrect(question));
    case Questions::multipleChoice:
        return judged(_isMultipleSelectCorrect(question));
    case Questions::dragAndDrop:
        return judged(_isDragDropCorrect(question));
    case Questions::hotArea:
        return judged(_isHotAreaCorrect(question));
    default:
        return QuestionOutcome::notScored; // text only
    }
}

// Runs through the whole list without stopping at the first match, so a later answer image
// replaces an earlier one. The pointer is valid only as long as the list's elements stay in place.
const ImagesItems *ExamScoringService::_findAnswerImage(const QList<ImagesItems> &images)
{
    const ImagesItems *answer = nullptr;
    for (const ImagesItems &image : images) {
        if (image.Category == ImagesItems::answerImageCategory)
            answer = &image;
    }
    return answer;
}

bool ExamScoringService::_isSingleSelectCorrect(const Questions &question)
{
    return question.selectedOption && AnswerVerdict::scoresRight(*question.selectedOption);
}

bool ExamScoringService::_isMultipleSelectCorrect(const Questions &question)
{
    const auto isRight = &AnswerVerdict::isMarkedCorrect;
    const qsizetype correctChoices = std::count_if(question.ChoicesItems.cbegin(), question.ChoicesItems.cend(), isRight);
    if (correctChoices == 0 || question.selectedOptions.size() != correctChoices)
        return false;
    return std::count_if(question.selectedOptions.cbegin(), question.selectedOptions.cend(), isRight) == correctChoices;
}

// Only the targets with an id count: the run session gives them their ids when the question is
// first shown (AnswerSteps::prepareShown). A question with targets none of which has an id was
// never shown and, unanswered, is incorrect; an answer image without targets asks nothing and
// is correct.
bool ExamScoringService::_isDragDropCorrect(const Questions &question)
{
    const ImagesItems *answer = _findAnswerImage(question.ImagesItems);
    if (!answer)
        return false;
    const auto &targets = answer->PlacedCoordinates;
    const auto hasId = [](const Coordinate &target) { return target.id.has_value(); };
    if (!targets.isEmpty() && std::none_of(targets.cbegin(), targets.cend(), hasId))
        return false;
    return std::all_of(targets.cbegin(), targets.cend(),
                       [&hasId](const Coordinate &target) { return !hasId(target) || AnswerVerdict::holdsItsLabel(target); });
}

// Every expected area must be among the clicked ones (told apart as AnswerVerdict does); extra
// clicked areas are not held against the answer.
bool ExamScoringService::_isHotAreaCorrect(const Questions &question)
{
    const ImagesItems *answer = _findAnswerImage(question.ImagesItems);
    if (!answer)
        return false;
    QList<Coordinate> chosen;
    for (const Coordinate &area : answer->SelectedCoordinates) {
        if (area.clicked)
            chosen.append(area);
    }
    if (chosen.isEmpty())
        return false;
    return std::all_of(answer->PlacedCoordinates.cbegin(), answer->PlacedCoordinates.cend(), [&chosen](const Coordinate &expected) {
        return std::any_of(chosen.cbegin(), chosen.cend(),
                           [&expected](const Coordinate &area) { return AnswerVerdict::sameArea(area, expected); });
    });
}
