// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Coordinate.h"
#include "core/exam/ImagesItems.h"
#include "core/pictures/DraggableInfo.h"

#include <QMetaType>
#include <QString>

class DraggableWidget;
class DropTarget;

// Builders and steps shared by the picture question tests.
namespace PictureFixtures {

// The answer image of a picture question (category 2): `name`, `width` x `height` pixels.
ImagesItems answerImage(const QString &name, qint64 width, qint64 height);
// A 120 x 40 place for the label at (x, y), whose tile picture is "tile_<label>".
Coordinate tile(const QString &label, qint64 x, qint64 y);
// Writes a picture of one colour; fails the running test when it cannot.
void saveImage(const QString &file, int width, int height, Qt::GlobalColor colour);
// A tile dragged over a target and dropped there, as the drag and drop system delivers it:
// true when the target took it, and was highlighted only while the tile was over it.
bool dropOn(DraggableWidget &source, DropTarget *target, const QString &labelDragId);

// The shades of a drop target's box: before it is tinted, empty, holding a tile, and holding
// one while answers are visible.
inline const TargetShade clear;
inline const TargetShade empty{.tinted = true};
inline const TargetShade holding{.tinted = true, .holds = true};
inline const TargetShade holdsRight{.tinted = true, .holds = true, .verdict = Verdict::right};
inline const TargetShade holdsWrong{.tinted = true, .holds = true, .verdict = Verdict::wrong};

} // namespace PictureFixtures

Q_DECLARE_METATYPE(TargetShade)
