// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "core/pictures/DraggableInfo.h"

#include <QList>
#include <QString>

#include <optional>

// The bookkeeping of a drag-and-drop view: which coordinates take part (DragDropNumbers), their
// entries, which tile is away from its place, the targets' shades. It reads the question and
// never writes it: a drop becomes a TilePlacement that the view asks the run session to take,
// and each build follows what the question's coordinates then hold.
class DragDropBoard
{
public:
    // A tile to place, by the indices of its label and target coordinates.
    struct TilePlacement
    {
        int labelIndex = -1;
        int targetIndex = -1;

        friend bool operator==(const TilePlacement &, const TilePlacement &) = default;
    };

    // imageDirectory holds the tile pictures (imgFileName + ".jpg").
    DragDropBoard(ConstQuestionPtr question, QString imageDirectory);

    // One build of the picture at a layout scale: makes the entries it does not have yet,
    // follows the question's placed tiles in those it has, and shades the targets. Does nothing
    // without an answer image.
    void build(double scale, bool answersVisible);
    // Moves and sizes the entries for another scale; no other state changes.
    void rescale(double scale);

    const Questions &question() const { return *m_question; }
    // The answer image (the last picture of Category 2), or null.
    const ImagesItems *answerImage() const;

    const QList<DraggableInfo> &draggableInfos() const { return m_infos; }
    const DraggableInfo *entry(const QString &dragId) const;
    // The label entry a target holds (by its coordinate's targetId), or null.
    const DraggableInfo *heldLabel(const DraggableInfo &target) const;

    void startDrag(const QString &labelDragId);
    // The placement of the label on the target; none when nothing would change (the label is
    // placed already, or either number is not one of a label and a target).
    std::optional<TilePlacement> placement(const QString &labelDragId, const QString &targetDragId) const;
    // A drag that ended away from every target: an unplaced label goes back to its place.
    void dropOutside(const QString &labelDragId);
    // The view's part of Reset: every entry back to how it was made.
    void reset();

private:
    DraggableInfo *find(const QString &dragId);
    const Coordinate *coordinateOf(const DraggableInfo &info) const;
    void follow(DraggableInfo &entry, const Coordinate &coordinate) const;
    DraggableInfo labelInfo(const Coordinate &coordinate, int number, int index, double scale) const;
    DraggableInfo targetInfo(const Coordinate &coordinate, int number, int index, double scale) const;

    ConstQuestionPtr m_question;
    QString m_imageDirectory;
    QList<DraggableInfo> m_infos;
    bool m_built = false;
};
