// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/scoring/AnswerVerdict.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// What the drag-and-drop view knows of one shown label (a tile) or target while it lives.
// Its dragId is its running number, labels first, then targets; the coordinates of the question
// keep the lasting record.
// How a target's box is coloured: its verdict while answers are visible and it holds a tile;
// otherwise not tinted on the first build of the picture, and on later ones tinted by whether
// it holds a tile (the gui's table gives the colour).
struct TargetShade
{
    bool tinted = false;
    bool holds = false;
    Verdict verdict = Verdict::neutral;

    friend bool operator==(const TargetShade &, const TargetShade &) = default;
};

struct DraggableInfo
{
    QString dragId;
    QString imagePath; // a label's tile picture; empty for a target
    QString labelText;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    TargetShade color; // a target's box
    TargetShade initialColor;
    QString coordIndex; // index of the coordinate in its list
    std::optional<QString> coordReceiveLabel;
    std::optional<QString> coordTargetId;
    bool moved = false;  // label: away from its place; target: holds a label
    bool placed = false; // label: dropped on a target
    QString initialImagePath;
    bool isTarget = false;

    friend bool operator==(const DraggableInfo &, const DraggableInfo &) = default;
};
