// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Questions.h"

#include <QList>
#include <QRect>
#include <QString>

// A drag-and-drop question as an author sees it: tiles at their places on the board picture
// and boxes to drop them in; a tile belongs in the boxes whose label is its own. The file writes
// every tile and every box twice in a row (the question views and scoring take every second
// entry); reading takes the first of each pair and notes pairs whose two halves differ.
struct DragTile
{
    QString label;
    QString imgFileName; // the tile's picture, without ".jpg"
    QRect rect;          // where it waits on the board
    friend bool operator==(const DragTile &, const DragTile &) = default;
};

struct DropBox
{
    QString label; // the label of the tile that belongs here
    QRect rect;
    friend bool operator==(const DropBox &, const DropBox &) = default;
};

class DragDropSet
{
public:
    QList<DragTile> tiles;
    QList<DropBox> boxes;
    // The file's lists were not made of equal pairs (an odd count, or two halves that differ).
    bool unequalPairs = false;

    static DragDropSet read(const Questions &question);
    // Writes the tiles and boxes into the question's answer picture (added when missing), each
    // twice.
    void writeTo(Questions &question) const;

    // Boxes whose label no tile has, and tiles whose label no box has.
    QList<int> boxesWithoutTile() const;
    QList<int> tilesWithoutBox() const;
};
