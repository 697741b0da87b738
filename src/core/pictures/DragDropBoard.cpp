// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/DragDropBoard.h"

#include "core/pictures/PictureRows.h"
#include "core/scoring/ExamScoringService.h"

namespace {

// Multiplies the coordinate's own numbers by scale, absent ones counting as 0: a PlaceX of 40 at
// scale 0.5 gives left 20. Nothing but the rectangle is touched, so build and rescale can call it
// on an entry whose drag state must survive.
void place(DraggableInfo &info, const Coordinate &coordinate, double scale)
{
    info.left = double(coordinate.PlaceX.value_or(0)) * scale;
    info.top = double(coordinate.PlaceY.value_or(0)) * scale;
    info.width = double(coordinate.SizeWidth.value_or(0)) * scale;
    info.height = double(coordinate.SizeHeight.value_or(0)) * scale;
}

} // namespace

DragDropBoard::DragDropBoard(QuestionPtr question, QString imageDirectory)
    : m_question(std::move(question))
    , m_imageDirectory(std::move(imageDirectory))
{
}

// Both flags come from the coordinate's targetId, so a label dropped earlier, its record kept in
// the question, comes up as already placed.
DraggableInfo DragDropBoard::labelInfo(const Coordinate &coordinate, int number, int index, double scale) const
{
    DraggableInfo info;
    info.dragId = QString::number(number);
    info.imagePath = m_imageDirectory + QLatin1Char('/') + coordinate.imgFileName.value_or(QString()) + QStringLiteral(".jpg");
    info.initialImagePath = info.imagePath;
    info.labelText = coordinate.Label.value_or(QString());
    place(info, coordinate, scale);
    info.coordIndex = QString::number(index);
    info.coordReceiveLabel = coordinate.receiveLabel;
    info.coordTargetId = coordinate.targetId;
    info.moved = coordinate.targetId.has_value();
    info.placed = coordinate.targetId.has_value();
    return info;
}

// Unlike a label, a target gets no picture, and placed stays false; moved alone tells that it
// holds a label.
DraggableInfo DragDropBoard::targetInfo(const Coordinate &coordinate, int number, int index, double scale) const
{
    DraggableInfo info;
    info.dragId = QString::number(number);
    info.labelText = coordinate.Label.value_or(QString());
    place(info, coordinate, scale);
    info.coordIndex = QString::number(index);
    info.coordReceiveLabel = coordinate.receiveLabel;
    info.coordTargetId = coordinate.targetId;
    info.moved = coordinate.targetId.has_value();
    info.isTarget = true;
    return info;
}

// Labels and targets share one running number, which find uses to recognise an entry on a later
// build. With six selected coordinates, the indexes 0, 2 and 4 become labels 0, 1 and 2, and the
// first target shown gets number 3.
void DragDropBoard::build(double scale, bool answersVisible)
{
    ImagesItems *image = PictureRows::answerImage(*m_question);
    if (!image)
        return;
    const bool firstBuild = !m_built;
    m_built = true;
    int number = 0;

    QList<Coordinate> &labels = image->SelectedCoordinates;
    for (int i = 0; i < labels.size(); i += 2) {
        // The id is the index in the list, while the dragId is the running number: index 4 belongs
        // to label 2. The targetId fields hold dragIds, not these ids.
        labels[i].id = QString::number(i);
        const DraggableInfo fresh = labelInfo(labels[i], number, i, scale);
        if (DraggableInfo *stored = find(fresh.dragId))
            place(*stored, labels[i], scale);
        else
            m_infos.append(fresh);
        ++number;
    }

    QList<Coordinate> &targets = image->PlacedCoordinates;
    for (int k = 0; k < targets.size(); k += 2) {
        DraggableInfo fresh = targetInfo(targets[k], number, k, scale);
        // A target without any size is left out before the number is raised, so the numbers of the
        // shown targets have no gaps.
        if (fresh.width == 0 && fresh.height == 0)
            continue;
        targets[k].id = QString::number(k);
        DraggableInfo *stored = find(fresh.dragId);
        if (!stored) {
            m_infos.append(fresh);
            // The pointer is used only within this pass, as a later append may move the entries.
            stored = &m_infos.last();
        } else {
            place(*stored, targets[k], scale);
            if (!firstBuild)
                stored->color = stored->moved ? lightGreen : lightBlue;
        }
        // Overrides the colour set above for filled targets. The comparison reads fresh, just
        // taken from the coordinate, because a drop writes receiveLabel there and not into the
        // stored entry.
        if (answersVisible && stored->moved)
            stored->color = fresh.labelText == fresh.coordReceiveLabel.value_or(QString()) ? lightBlue : lightRed;
        ++number;
    }
}

// Works from the question's unscaled numbers rather than the entry's present ones, so repeated
// rescaling adds up no rounding errors.
void DragDropBoard::rescale(double scale)
{
    for (DraggableInfo &info : m_infos) {
        if (const Coordinate *coordinate = coordinateOf(info))
            place(info, *coordinate, scale);
    }
}

const ImagesItems *DragDropBoard::answerImage() const
{
    return ExamScoringService::_findAnswerImage(m_question->ImagesItems);
}

DraggableInfo *DragDropBoard::find(const QString &dragId)
{
    for (DraggableInfo &info : m_infos) {
        if (info.dragId == dragId)
            return &info;
    }
    return nullptr;
}

const DraggableInfo *DragDropBoard::entry(const QString &dragId) const
{
    return const_cast<DragDropBoard *>(this)->find(dragId);
}

// Looks the coordinate up anew on each call instead of keeping pointers into the question's lists.
// isTarget selects the list, since the same index can occur in both; a bad index or a missing
// answer image gives null.
Coordinate *DragDropBoard::coordinateOf(const DraggableInfo &info) const
{
    ImagesItems *image = PictureRows::answerImage(*m_question);
    if (!image)
        return nullptr;
    QList<Coordinate> &list = info.isTarget ? image->PlacedCoordinates : image->SelectedCoordinates;
    bool ok = false;
    const int index = info.coordIndex.toInt(&ok);
    if (!ok || index < 0 || index >= list.size())
        return nullptr;
    return &list[index];
}

const DraggableInfo *DragDropBoard::heldLabel(const DraggableInfo &target) const
{
    if (!target.isTarget || !target.moved)
        return nullptr;
    const Coordinate *coordinate = coordinateOf(target);
    if (!coordinate || !coordinate->targetId)
        return nullptr;
    const DraggableInfo *label = entry(*coordinate->targetId);
    // Labels and targets are numbered in one series, so the number found has to be checked for
    // being a label.
    return label && !label->isTarget ? label : nullptr;
}

// Sets moved only; the question is not written until dropOnTarget, and dropOutside takes the flag
// back.
void DragDropBoard::startDrag(const QString &labelDragId)
{
    DraggableInfo *label = find(labelDragId);
    if (label && !label->isTarget)
        label->moved = true;
}

bool DragDropBoard::dropOnTarget(const QString &labelDragId, const QString &targetDragId)
{
    DraggableInfo *label = find(labelDragId);
    DraggableInfo *target = find(targetDragId);
    // A placed label is refused, and only reset clears placed, so a label cannot be dragged from
    // one target to another.
    if (!label || label->isTarget || !target || !target->isTarget || label->placed)
        return false;
    Coordinate *labelCoordinate = coordinateOf(*label);
    Coordinate *targetCoordinate = coordinateOf(*target);
    // Both coordinates are resolved before the first write, so a false return leaves entries and
    // question unchanged.
    if (!labelCoordinate || !targetCoordinate)
        return false;
    label->moved = true;
    // The two sides point at each other by dragId: dropping label 1 on target 4 stores "4" in the
    // label's coordinate, and "1" plus the label's text in the target's.
    labelCoordinate->targetId = target->dragId;
    targetCoordinate->targetId = label->dragId;
    targetCoordinate->receiveLabel = label->labelText;
    target->coordTargetId = label->dragId;
    target->moved = true;
    label->placed = true;
    return true;
}

void DragDropBoard::dropOutside(const QString &labelDragId)
{
    DraggableInfo *label = find(labelDragId);
    // The placed check keeps a label that already sits on a target from being marked as back in
    // its place.
    if (label && !label->isTarget && !label->placed)
        label->moved = false;
}

// Undoes drops in both the entries and the question. Numbers, positions and m_built stay, so the
// next build updates the same entries.
void DragDropBoard::reset()
{
    m_question->questionAnswer.reset();
    for (DraggableInfo &info : m_infos) {
        info.moved = false;
        info.placed = false;
        info.color = info.initialColor;
        info.imagePath = info.initialImagePath;
        info.coordReceiveLabel.reset();
        info.coordTargetId.reset();
    }
    ImagesItems *image = PictureRows::answerImage(*m_question);
    if (!image)
        return;
    for (Coordinate &label : image->SelectedCoordinates)
        label.targetId.reset();
    for (Coordinate &target : image->PlacedCoordinates) {
        target.targetId.reset();
        target.receiveLabel.reset();
    }
}
