// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/scoring/ExamScoringService.h"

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

// A selected choice whose IsCorrect is absent counts as right.
bool ExamScoringService::_isSingleSelectCorrect(const Questions &question)
{
    return question.selectedOption && question.selectedOption->IsCorrect != false;
}

bool ExamScoringService::_isMultipleSelectCorrect(const Questions &question)
{
    // Unlike in single choice, a choice whose IsCorrect is absent does not count as right here.
    const auto isRight = [](const ChoicesItems &choice) { return choice.IsCorrect == true; };
    const qsizetype correctChoices = std::count_if(question.ChoicesItems.cbegin(), question.ChoicesItems.cend(), isRight);
    // Without the test for 0, a question with no right choice and nothing selected would pass as 0
    // of 0. With 2 right choices, selecting 3 fails on the size; selecting one right and one wrong
    // passes here but fails the count below.
    if (correctChoices == 0 || question.selectedOptions.size() != correctChoices)
        return false;
    return std::count_if(question.selectedOptions.cbegin(), question.selectedOptions.cend(), isRight) == correctChoices;
}

// Targets get their ids when the picture is first built: a question never shown has none and,
// being unanswered, is incorrect.
bool ExamScoringService::_isDragDropCorrect(const Questions &question)
{
    const ImagesItems *answer = _findAnswerImage(question.ImagesItems);
    if (!answer)
        return false;
    const auto &targets = answer->PlacedCoordinates;
    // Also true for an empty target list, so a picture without targets is incorrect.
    if (std::none_of(targets.cbegin(), targets.cend(), [](const Coordinate &target) { return target.id.has_value(); }))
        return false;
    // Targets without an id are skipped; the check above made sure that at least one target is
    // really compared.
    return std::all_of(answer->PlacedCoordinates.cbegin(), answer->PlacedCoordinates.cend(), [](const Coordinate &target) {
        return !target.id || target.receiveLabel == target.Label;
    });
}

// Areas are told apart by their PlaceY, as the hot-area view does; extra clicked areas are
// not held against the answer.
bool ExamScoringService::_isHotAreaCorrect(const Questions &question)
{
    const ImagesItems *answer = _findAnswerImage(question.ImagesItems);
    if (!answer)
        return false;
    // An absent PlaceY reads as 0 here and in the comparison below; both sides must use the same
    // fallback to match.
    QList<qint64> chosen;
    for (const Coordinate &area : answer->SelectedCoordinates) {
        if (area.clicked)
            chosen.append(area.PlaceY.value_or(0));
    }
    // Needed because all_of is true for an empty list: a picture with no expected areas would
    // otherwise pass without a click.
    if (chosen.isEmpty())
        return false;
    // With expected areas at 40 and 90, clicks at 40, 90 and 130 are correct, while a click at 40
    // alone is not.
    return std::all_of(answer->PlacedCoordinates.cbegin(), answer->PlacedCoordinates.cend(),
                       [&chosen](const Coordinate &expected) { return chosen.contains(expected.PlaceY.value_or(0)); });
}
