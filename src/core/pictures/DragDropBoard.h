// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "core/pictures/DraggableInfo.h"

#include <QList>
#include <QString>

// The bookkeeping of a drag-and-drop question: which coordinates take part (every second one of
// each list, from the first), their numbers, what is dragged where, and what each drop and
// Reset write into the question's coordinates, which scoring and saving read.
class DragDropBoard
{
public:
    static constexpr quint32 transparent = 0x00000000;
    static constexpr quint32 lightBlue = 0xFF90CAF9;
    static constexpr quint32 lightRed = 0xFFEF9A9A;
    static constexpr quint32 lightGreen = 0xFFA5D6A7;

    // imageDirectory holds the tile pictures (imgFileName + ".jpg").
    DragDropBoard(QuestionPtr question, QString imageDirectory);

    // One build of the picture at a layout scale: gives each taking-part coordinate its id,
    // makes the entries it does not have yet (keeping the state of those it has) and colours
    // the targets. Does nothing without an answer image.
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
    // Places the label on the target; false when nothing changed (the label is placed already,
    // or either number is not one of a label and a target).
    bool dropOnTarget(const QString &labelDragId, const QString &targetDragId);
    // A drag that ended away from every target: an unplaced label goes back to its place.
    void dropOutside(const QString &labelDragId);
    void reset();

private:
    DraggableInfo *find(const QString &dragId);
    Coordinate *coordinateOf(const DraggableInfo &info) const;
    DraggableInfo labelInfo(const Coordinate &coordinate, int number, int index, double scale) const;
    DraggableInfo targetInfo(const Coordinate &coordinate, int number, int index, double scale) const;

    QuestionPtr m_question;
    QString m_imageDirectory;
    QList<DraggableInfo> m_infos;
    bool m_built = false;
};
