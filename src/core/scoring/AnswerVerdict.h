// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/ChoicesItems.h"
#include "core/exam/Coordinate.h"
#include "core/exam/ImagesItems.h"

// How one part of an answer stands: right, wrong, or neither (not chosen, not yet answered).
enum class Verdict { neutral, right, wrong };

// The one judge of right and wrong for each choice, hot area and drop target: scoring counts
// with it and every question view colours with it.
class AnswerVerdict
{
public:
    AnswerVerdict() = delete;

    // A choice the file marks correct (IsCorrect true).
    static bool isMarkedCorrect(const ChoicesItems &choice) { return choice.IsCorrect == true; }
    // Whether a chosen single choice scores right: unless the file marks it wrong.
    //
    // The one place where scoring and the views differ. A choice without IsCorrect scores right
    // when chosen, so runs stored with such files keep their scores; but the views show as the
    // answer only what the file marks correct, so the same choice, chosen, is painted wrong: a
    // candidate is never taught an answer the file does not give.
    static bool scoresRight(const ChoicesItems &chosen) { return chosen.IsCorrect != false; }
    // A shown choice: right when the file marks it correct, wrong when chosen without that mark.
    static Verdict choice(const ChoicesItems &choice, bool chosen);

    // Areas are told apart by their PlaceY alone, absent counting as 0.
    static bool sameArea(const Coordinate &a, const Coordinate &b) { return a.PlaceY.value_or(0) == b.PlaceY.value_or(0); }
    // An area one of the answer image's PlacedCoordinates names.
    static bool isExpectedArea(const Coordinate &area, const ImagesItems &answerImage);
    // A selectable area: neutral until clicked, then right when expected, else wrong.
    static Verdict area(const Coordinate &area, const ImagesItems &answerImage);

    // Whether a target holds its own label: its receiveLabel equals its Label as text (two
    // absent values are equal).
    static bool holdsItsLabel(const Coordinate &target) { return target.receiveLabel == target.Label; }
    // A drop target: neutral while it holds no tile (no targetId), then right or wrong.
    static Verdict target(const Coordinate &target);
};
