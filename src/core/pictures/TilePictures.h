// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

// Pictures drawn from text for drag-and-drop questions: a tile shows one text; a board shows one
// empty box per label, the label's text beside it, and below the boxes one place per tile.
// Every tile has the same size, and so has every box, so a tile fits any box it is dropped on.
struct TextTile
{
    QString name;    // a safe file name ending in ".jpg": the same text always gives the same name
    QByteArray jpeg;
    QSize size;
};

struct TileBoard
{
    QByteArray jpeg;
    QSize size;
    QList<QRect> boxes;      // one per label, in the labels' order
    QList<QRect> tilePlaces; // where each tile sits before it is dragged, in order
};

// The drawing, behind an interface: the core has no Qt Gui, the painter (painted/TextTilePainter)
// has. Whoever makes drag-and-drop questions from text takes one of these.
class TilePictures
{
public:
    virtual ~TilePictures() = default;
    virtual TextTile tile(const QString &text) const = 0;
    virtual TileBoard board(const QStringList &boxLabels, qsizetype tileCount) const = 0;

    static constexpr QSize tileSize{240, 56};
    // "tile-" + up to 24 letters, digits, '-' or '_' of the text (others '_') + "-" + 10 hex
    // digits of the text's SHA-1 + ".jpg": texts that look alike still get names of their own.
    static QString tileName(const QString &text);
};
