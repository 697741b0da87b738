// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Questions.h"

#include <QList>
#include <QRect>
#include <QString>

// The areas of a hot-area question as an author sees them: one list, each area right or not.
// The file keeps them apart: every area in SelectedCoordinates, and a copy of each right area in
// PlacedCoordinates, which scoring and the view match to the selectable ones by PlaceY alone.
struct HotArea
{
    QString label;
    QRect rect;
    bool right = false;
    friend bool operator==(const HotArea &, const HotArea &) = default;
};

class HotAreaSet
{
public:
    QList<HotArea> areas;
    // Right areas of the file that no selectable area matches (nobody could choose them).
    QList<HotArea> unreachable;

    // The question's answer picture's areas (none without an answer picture).
    static HotAreaSet read(const Questions &question);
    // Writes the areas into the question's answer picture (added when missing); the
    // unreachable ones are dropped.
    void writeTo(Questions &question) const;

    // Indexes of areas that share their top edge with an earlier one: scoring cannot tell them
    // apart. Each group's first area is not listed.
    QList<int> sharedTops() const;
    // The areas moved so that no two share a top edge: each later one of a group goes down by
    // one pixel (or more, until its top is free).
    HotAreaSet withDistinctTops() const;
};
