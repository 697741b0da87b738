// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/authoring/HotAreaSet.h"

#include "core/authoring/AnswerPicture.h"

#include <QSet>

// Joins the file's two lists by top edge: with selectable tops 10 and 40 and placed tops 40 and
// 90, the area at 40 is right, the one at 10 is not, and the placed one at 90 goes to unreachable.
HotAreaSet HotAreaSet::read(const Questions &question)
{
    HotAreaSet set;
    const int index = AnswerPicture::indexIn(question);
    if (index < 0)
        return set;
    const ImagesItems &image = question.ImagesItems.at(index);
    QSet<qint64> rightTops;
    // A missing PlaceY counts as 0 here and in both loops below, so the lists are matched by one
    // rule.
    for (const Coordinate &placed : image.PlacedCoordinates)
        rightTops.insert(placed.PlaceY.value_or(0));
    QSet<qint64> selectableTops;
    for (const Coordinate &area : image.SelectedCoordinates) {
        const qint64 top = area.PlaceY.value_or(0);
        selectableTops.insert(top);
        // The top decides alone: two selectable areas at the same top as a placed one both come
        // out right.
        set.areas.append({area.Label.value_or(QString()), AnswerPicture::rectOf(area), rightTops.contains(top)});
    }
    for (const Coordinate &placed : image.PlacedCoordinates) {
        if (!selectableTops.contains(placed.PlaceY.value_or(0)))
            set.unreachable.append({placed.Label.value_or(QString()), AnswerPicture::rectOf(placed), true});
    }
    return set;
}

void HotAreaSet::writeTo(Questions &question) const
{
    ImagesItems &image = AnswerPicture::ensure(question);
    const QSize size = AnswerPicture::sizeOf(image);
    // Written afresh from the areas: a designed exam starts unanswered, so no run state (clicks)
    // is carried over.
    image.SelectedCoordinates.clear();
    image.PlacedCoordinates.clear();
    for (const HotArea &area : areas) {
        Coordinate coordinate;
        // An empty label is left unset; read gives an empty string for it either way.
        if (!area.label.isEmpty())
            coordinate.Label = area.label;
        AnswerPicture::placeAt(coordinate, area.rect, size);
        image.SelectedCoordinates.append(coordinate);
        // A copy of the very coordinate just added, so its PlaceY is equal and read marks the area
        // right again.
        if (area.right)
            image.PlacedCoordinates.append(coordinate);
    }
}

// Tops 10, 10, 20, 10 give {1, 3}.
QList<int> HotAreaSet::sharedTops() const
{
    QList<int> shared;
    QSet<int> seen;
    for (int i = 0; i < areas.size(); ++i) {
        const int top = areas.at(i).rect.y();
        if (seen.contains(top))
            shared.append(i);
        seen.insert(top);
    }
    return shared;
}

// Works on a copy, so this set is unchanged and labels, right marks and unreachable areas carry
// over. Tops 10, 10, 11 become 10, 12, 11: the second area cannot take 11, which is in use.
HotAreaSet HotAreaSet::withDistinctTops() const
{
    HotAreaSet fixed = *this;
    // Areas that already stand alone keep their place; only the later ones of a group move.
    QSet<int> taken;
    // Every top is entered before anything moves, so that an area is not pushed onto one further
    // down the list.
    for (const HotArea &area : areas)
        taken.insert(area.rect.y());
    for (const int index : sharedTops()) {
        HotArea &area = fixed.areas[index];
        int top = area.rect.y();
        while (taken.contains(top))
            ++top;
        // moveTop shifts the whole rectangle and keeps its height.
        area.rect.moveTop(top);
        // Recorded at once, so the next area of the same group goes past this one.
        taken.insert(top);
    }
    return fixed;
}
