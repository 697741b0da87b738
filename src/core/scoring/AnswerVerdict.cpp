// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/scoring/AnswerVerdict.h"

#include <algorithm>

// Judges single parts of an answer from their own data, keeping no state. Areas and targets stay
// neutral until the candidate has acted on them. A choice differs: one marked correct is right
// even when not chosen, so a view can point out the answer the candidate missed.
Verdict AnswerVerdict::choice(const ChoicesItems &choice, bool chosen)
{
    if (isMarkedCorrect(choice))
        return Verdict::right;
    return chosen ? Verdict::wrong : Verdict::neutral;
}

bool AnswerVerdict::isExpectedArea(const Coordinate &area, const ImagesItems &answerImage)
{
    return std::any_of(answerImage.PlacedCoordinates.cbegin(), answerImage.PlacedCoordinates.cend(),
                       [&area](const Coordinate &expected) { return sameArea(area, expected); });
}

Verdict AnswerVerdict::area(const Coordinate &area, const ImagesItems &answerImage)
{
    if (!area.clicked)
        return Verdict::neutral;
    return isExpectedArea(area, answerImage) ? Verdict::right : Verdict::wrong;
}

Verdict AnswerVerdict::target(const Coordinate &target)
{
    if (!target.targetId)
        return Verdict::neutral;
    return holdsItsLabel(target) ? Verdict::right : Verdict::wrong;
}
