// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/DragDropBoard.h"

#include "core/pictures/DragDropNumbers.h"
#include "core/scoring/ExamScoringService.h"

namespace {

// Turns the answer image's coordinates into a list of label and target entries and keeps that list
// in step with the question. build creates entries or refreshes them, matching by dragId, and
// follow copies the state each coordinate holds at that moment. coordIndex leads from an entry
// back to its coordinate, which rescale and heldLabel rely on. A drag changes only the entry's
// moved flag. placement merely answers with two indices, so a drop shows in the entries once the
// question has taken it and build runs again.
void place(DraggableInfo &info, const Coordinate &coordinate, double scale)
{
    // Absent numbers count as 0. PlaceX 40 at scale 0.5 gives left 20.
    info.left = double(coordinate.PlaceX.value_or(0)) * scale;
    info.top = double(coordinate.PlaceY.value_or(0)) * scale;
    info.width = double(coordinate.SizeWidth.value_or(0)) * scale;
    info.height = double(coordinate.SizeHeight.value_or(0)) * scale;
}

} // namespace

DragDropBoard::DragDropBoard(ConstQuestionPtr question, QString imageDirectory)
    : m_question(std::move(question))
    , m_imageDirectory(std::move(imageDirectory))
{
}

DraggableInfo DragDropBoard::labelInfo(const Coordinate &coordinate, int number, int index, double scale) const
{
    DraggableInfo info;
    info.dragId = QString::number(number);
    info.imagePath = m_imageDirectory + QLatin1Char('/') + coordinate.imgFileName.value_or(QString()) + QStringLiteral(".jpg");
    // Kept apart from imagePath so that reset can restore the picture.
    info.initialImagePath = info.imagePath;
    info.labelText = coordinate.Label.value_or(QString());
    place(info, coordinate, scale);
    info.coordIndex = QString::number(index);
    follow(info, coordinate);
    return info;
}

DraggableInfo DragDropBoard::targetInfo(const Coordinate &coordinate, int number, int index, double scale) const
{
    DraggableInfo info;
    info.dragId = QString::number(number);
    info.labelText = coordinate.Label.value_or(QString());
    place(info, coordinate, scale);
    info.coordIndex = QString::number(index);
    // Must be set before follow, which treats an entry as a label unless this flag is true.
    info.isTarget = true;
    follow(info, coordinate);
    return info;
}

// An entry takes what its coordinate holds now: a label with a targetId is placed (and away
// from its place), a target with one holds a tile. A label taken back returns to its place.
void DragDropBoard::follow(DraggableInfo &entry, const Coordinate &coordinate) const
{
    const bool holds = coordinate.targetId.has_value();
    entry.coordReceiveLabel = coordinate.receiveLabel;
    entry.coordTargetId = coordinate.targetId;
    if (entry.isTarget) {
        entry.moved = holds;
        return;
    }
    // Tests the old placed value, so this must come before placed is overwritten. A label that was
    // placed and has lost its targetId goes back to moved = false, while one that is only being
    // dragged (moved, not placed) stays moved through a rebuild.
    if (entry.placed && !holds)
        entry.moved = false;
    entry.placed = holds;
    entry.moved = entry.moved || holds;
}

void DragDropBoard::build(double scale, bool answersVisible)
{
    const ImagesItems *image = answerImage();
    if (!image)
        return;
    // Recorded only after an answer image was found, so a call that returned early does not count
    // as the first build.
    const bool firstBuild = !m_built;
    m_built = true;
    int number = 0;

    const QList<Coordinate> &labels = image->SelectedCoordinates;
    // Four label coordinates give entries for indices 0 and 2, numbered 0 and 1, and the first
    // shown target then gets number 2.
    for (int i = 0; i < labels.size(); i += 2) {
        const DraggableInfo fresh = labelInfo(labels[i], number, i, scale);
        if (DraggableInfo *stored = find(fresh.dragId)) {
            place(*stored, labels[i], scale);
            follow(*stored, labels[i]);
        } else {
            m_infos.append(fresh);
        }
        ++number;
    }

    const QList<Coordinate> &targets = image->PlacedCoordinates;
    for (int k = 0; k < targets.size(); k += 2) {
        // A skipped target uses up no number, so the numbering agrees with
        // DragDropNumbers::targetNumber.
        if (!DragDropNumbers::isShownTarget(targets[k]))
            continue;
        const DraggableInfo fresh = targetInfo(targets[k], number, k, scale);
        DraggableInfo *stored = find(fresh.dragId);
        if (!stored) {
            m_infos.append(fresh);
            // Taken after the append, because growing the list can move its elements.
            stored = &m_infos.last();
        } else {
            place(*stored, targets[k], scale);
            follow(*stored, targets[k]);
            if (!firstBuild)
                stored->color = {.tinted = true, .holds = stored->moved};
        }
        // Comes after the plain tint so that the verdict replaces it. A target without a tile gets
        // no verdict.
        if (answersVisible && stored->moved)
            stored->color = {.tinted = true, .holds = true, .verdict = AnswerVerdict::target(targets[k])};
        ++number;
    }
}

void DragDropBoard::rescale(double scale)
{
    for (DraggableInfo &info : m_infos) {
        // An entry whose coordinate can't be found keeps its old box.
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
    // The cast only reuses the search. find changes nothing, and the result is handed out as
    // const.
    return const_cast<DragDropBoard *>(this)->find(dragId);
}

const Coordinate *DragDropBoard::coordinateOf(const DraggableInfo &info) const
{
    const ImagesItems *image = answerImage();
    if (!image)
        return nullptr;
    const QList<Coordinate> &list = info.isTarget ? image->PlacedCoordinates : image->SelectedCoordinates;
    bool ok = false;
    const int index = info.coordIndex.toInt(&ok);
    // Guards against an index that is not a number or lies outside the list the question has now.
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
    // Uses the coordinate's present targetId rather than the copy in the entry, so a tile taken
    // back since the last build is not reported.
    const DraggableInfo *label = entry(*coordinate->targetId);
    return label && !label->isTarget ? label : nullptr;
}

void DragDropBoard::startDrag(const QString &labelDragId)
{
    DraggableInfo *label = find(labelDragId);
    if (label && !label->isTarget)
        label->moved = true;
}

std::optional<DragDropBoard::TilePlacement> DragDropBoard::placement(const QString &labelDragId,
                                                                     const QString &targetDragId) const
{
    const DraggableInfo *label = entry(labelDragId);
    const DraggableInfo *target = entry(targetDragId);
    if (!label || label->isTarget || !target || !target->isTarget || label->placed)
        return std::nullopt;
    return TilePlacement{label->coordIndex.toInt(), target->coordIndex.toInt()};
}

void DragDropBoard::dropOutside(const QString &labelDragId)
{
    DraggableInfo *label = find(labelDragId);
    // A placed label keeps moved, since it still lies on its target.
    if (label && !label->isTarget && !label->placed)
        label->moved = false;
}

void DragDropBoard::reset()
{
    // Entries keep their boxes and indices, and the question is untouched: if its coordinates
    // still hold targetIds, the next build places those tiles again. m_built also stays true, so
    // that build tints the targets.
    for (DraggableInfo &info : m_infos) {
        info.moved = false;
        info.placed = false;
        info.color = info.initialColor;
        info.imagePath = info.initialImagePath;
        info.coordReceiveLabel.reset();
        info.coordTargetId.reset();
    }
}
