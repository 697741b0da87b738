// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// What the drag-and-drop view knows of one shown label (a tile) or target while it lives.
// Its dragId is its running number, labels first, then targets; the coordinates of the question
// keep the lasting record.
struct DraggableInfo
{
    QString dragId;
    QString imagePath; // a label's tile picture; empty for a target
    QString labelText;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    quint32 color = 0; // ARGB; a target's box
    quint32 initialColor = 0;
    QString coordIndex; // index of the coordinate in its list
    std::optional<QString> coordReceiveLabel;
    std::optional<QString> coordTargetId;
    bool moved = false;  // label: away from its place; target: holds a label
    bool placed = false; // label: dropped on a target
    QString initialImagePath;
    bool isTarget = false;

    friend bool operator==(const DraggableInfo &, const DraggableInfo &) = default;
};
