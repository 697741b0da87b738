// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/authoring/DragDropSet.h"

#include "core/authoring/AnswerPicture.h"

#include <QSet>

namespace {

// The two halves of a pair count as equal when the designer would write them the same way.
bool sameHalf(const Coordinate &a, const Coordinate &b)
{
    // Labels and picture names are compared before read replaces missing ones with empty text, so
    // a missing label and an empty one count as different. Places are compared as the rectangles
    // rectOf gives.
    return a.Label == b.Label && a.imgFileName == b.imgFileName && AnswerPicture::rectOf(a) == AnswerPicture::rectOf(b);
}

// Entries 0 and 1 form the first pair, 2 and 3 the next: A, A, B, B passes, A, B, A, B does not.
// An empty list passes.
bool pairsAreEqual(const QList<Coordinate> &list)
{
    if (list.size() % 2 != 0)
        return false;
    for (int i = 0; i + 1 < list.size(); i += 2) {
        if (!sameHalf(list.at(i), list.at(i + 1)))
            return false;
    }
    return true;
}

} // namespace

DragDropSet DragDropSet::read(const Questions &question)
{
    DragDropSet set;
    const int index = AnswerPicture::indexIn(question);
    // Without an answer picture the set is empty and unequalPairs stays false.
    if (index < 0)
        return set;
    const ImagesItems &image = question.ImagesItems.at(index);
    // Takes entries 0, 2, 4 and so on. An odd list loses nothing: of five entries the last is read
    // as a tile without its twin, and unequalPairs reports it.
    for (int i = 0; i < image.SelectedCoordinates.size(); i += 2) {
        const Coordinate &tile = image.SelectedCoordinates.at(i);
        set.tiles.append({tile.Label.value_or(QString()), tile.imgFileName.value_or(QString()), AnswerPicture::rectOf(tile)});
    }
    for (int i = 0; i < image.PlacedCoordinates.size(); i += 2) {
        const Coordinate &box = image.PlacedCoordinates.at(i);
        set.boxes.append({box.Label.value_or(QString()), AnswerPicture::rectOf(box)});
    }
    set.unequalPairs = !pairsAreEqual(image.SelectedCoordinates) || !pairsAreEqual(image.PlacedCoordinates);
    return set;
}

// Replaces both lists completely, so whatever the old coordinates held beyond label, picture name
// and place is gone afterwards.
void DragDropSet::writeTo(Questions &question) const
{
    // ensure comes first, so that there is a picture to take the size from; placeAt needs that
    // size for each rectangle.
    ImagesItems &image = AnswerPicture::ensure(question);
    const QSize size = AnswerPicture::sizeOf(image);
    image.SelectedCoordinates.clear();
    image.PlacedCoordinates.clear();
    for (const DragTile &tile : tiles) {
        Coordinate coordinate;
        coordinate.Label = tile.label;
        // An empty name is left unset instead of written as empty text; read turns both into an
        // empty string.
        if (!tile.imgFileName.isEmpty())
            coordinate.imgFileName = tile.imgFileName;
        AnswerPicture::placeAt(coordinate, tile.rect, size);
        // Both halves are copies of one coordinate, so a set written here reads back with
        // unequalPairs false.
        image.SelectedCoordinates.append(coordinate);
        image.SelectedCoordinates.append(coordinate);
    }
    for (const DropBox &box : boxes) {
        Coordinate coordinate;
        coordinate.Label = box.label;
        AnswerPicture::placeAt(coordinate, box.rect, size);
        image.PlacedCoordinates.append(coordinate);
        image.PlacedCoordinates.append(coordinate);
    }
}

// Returns indexes into boxes, in order. One tile can serve several boxes: tiles A, B and boxes A,
// A, C give {2}, as only C has no tile.
QList<int> DragDropSet::boxesWithoutTile() const
{
    QSet<QString> tileLabels;
    for (const DragTile &tile : tiles)
        tileLabels.insert(tile.label);
    QList<int> lonely;
    for (int i = 0; i < boxes.size(); ++i) {
        if (!tileLabels.contains(boxes.at(i).label))
            lonely.append(i);
    }
    return lonely;
}

// The same test the other way round: tiles A, B and boxes A, A, C give {1}, as no box takes B.
QList<int> DragDropSet::tilesWithoutBox() const
{
    QSet<QString> boxLabels;
    for (const DropBox &box : boxes)
        boxLabels.insert(box.label);
    QList<int> lonely;
    for (int i = 0; i < tiles.size(); ++i) {
        if (!boxLabels.contains(tiles.at(i).label))
            lonely.append(i);
    }
    return lonely;
}
