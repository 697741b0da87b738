// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/AnswerSteps.h"

#include "core/exam/ShownLabel.h"
#include "core/pictures/DragDropNumbers.h"
#include "core/pictures/PictureRows.h"

#include <algorithm>

namespace {

// Writes a candidate's answering steps straight into the question and reports whether it changed,
// which the session uses to decide whether to signal. Choices are matched by their shown label,
// because the selection holds copies of choices whose other fields may differ. Picture steps work
// on the image that PictureRows::answerImage gives and do nothing without one. Drag and drop
// depends on prepareShown, which gives labels and targets their ids when the question is shown.
bool sameLabel(const ChoicesItems &a, const ChoicesItems &b)
{
    return ShownLabel::of(a) == ShownLabel::of(b);
}

bool isSelected(const Questions &question, const ChoicesItems &choice)
{
    return std::any_of(question.selectedOptions.cbegin(), question.selectedOptions.cend(),
                       [&choice](const ChoicesItems &entry) { return sameLabel(entry, choice); });
}

bool hasChoice(const Questions &question, int index)
{
    return index >= 0 && index < question.ChoicesItems.size();
}

bool showsInteractivePicture(const Questions &question, const QString &imageDirectory)
{
    const QList<PictureRows::Segment> segments = PictureRows::segments(question, imageDirectory);
    return std::any_of(segments.cbegin(), segments.cend(), [](const PictureRows::Segment &segment) { return segment.interactive; });
}

} // namespace

// Only the chosen entry's isChecked flips; the other choices keep theirs. The flip comes before
// the copy, so selectedOption carries the new value.
bool AnswerSteps::chooseChoice(Questions &question, int index)
{
    if (!hasChoice(question, index))
        return false;
    ChoicesItems &choice = question.ChoicesItems[index];
    choice.isChecked = !choice.isChecked;
    question.selectedOption = choice;
    return true;
}

bool AnswerSteps::toggleChoice(Questions &question, int index)
{
    if (!hasChoice(question, index))
        return false;
    ChoicesItems &choice = question.ChoicesItems[index];
    choice.isChecked = !choice.isChecked;
    // Membership in the selection, not isChecked, decides between joining and leaving.
    if (isSelected(question, choice))
        question.selectedOptions.removeIf([&choice](const ChoicesItems &entry) { return sameLabel(entry, choice); });
    else
        question.selectedOptions.append(choice);
    // A new entry was appended at the end; this moves it to its choice's place. With C selected,
    // toggling A gives C, A and then A, C.
    alignSelection(question);
    return true;
}

bool AnswerSteps::alignSelection(Questions &question)
{
    const Questions before = question;
    for (ChoicesItems &choice : question.ChoicesItems) {
        if (!isSelected(question, choice))
            continue;
        // Removing and appending each selected choice in turn leaves the entries in choice order
        // and folds duplicates of a label into one. isChecked is set before the append so that the
        // copy holds it too.
        question.selectedOptions.removeIf([&choice](const ChoicesItems &entry) { return sameLabel(entry, choice); });
        choice.isChecked = true;
        question.selectedOptions.append(choice);
    }
    return !(question == before);
}

bool AnswerSteps::toggleArea(Questions &question, HotAreaList list, int index)
{
    ImagesItems *image = PictureRows::answerImage(question);
    if (!image)
        return false;
    QList<Coordinate> &areas = list == HotAreaList::selectable ? image->SelectedCoordinates : image->PlacedCoordinates;
    if (index < 0 || index >= areas.size())
        return false;
    areas[index].clicked = !areas[index].clicked;
    return true;
}

bool AnswerSteps::placeTile(Questions &question, int labelIndex, int targetIndex)
{
    ImagesItems *image = PictureRows::answerImage(question);
    if (!image)
        return false;
    const std::optional<int> labelNumber = DragDropNumbers::labelNumber(*image, labelIndex);
    const std::optional<int> targetNumber = DragDropNumbers::targetNumber(*image, targetIndex);
    // Both numbers must exist before either list is indexed, so a refused drop leaves the image
    // untouched.
    if (!labelNumber || !targetNumber)
        return false;
    Coordinate &label = image->SelectedCoordinates[labelIndex];
    if (label.targetId)
        return false;
    Coordinate &target = image->PlacedCoordinates[targetIndex];
    // Label and target point at each other by number, not by list index: label number 2 dropped on
    // target number 3 stores "3" in the label and "2" in the target.
    label.targetId = QString::number(*targetNumber);
    target.targetId = QString::number(*labelNumber);
    target.receiveLabel = label.Label.value_or(QString());
    return true;
}

bool AnswerSteps::takeBackTiles(Questions &question)
{
    const Questions before = question;
    // The recorded answer is cleared even when the question has no answer image.
    question.questionAnswer.reset();
    if (ImagesItems *image = PictureRows::answerImage(question)) {
        for (Coordinate &label : image->SelectedCoordinates)
            label.targetId.reset();
        for (Coordinate &target : image->PlacedCoordinates) {
            target.targetId.reset();
            target.receiveLabel.reset();
        }
    }
    return !(question == before);
}

bool AnswerSteps::toggleMark(Questions &question)
{
    question.marked = !question.marked;
    return true;
}

bool AnswerSteps::prepareShown(Questions &question, const QString &imageDirectory)
{
    // A missing type becomes -1, which matches neither kind, so the question is left alone.
    const qint64 type = question.QuestionType.value_or(-1);
    if (type == Questions::multipleChoice)
        return alignSelection(question);
    if (type != Questions::dragAndDrop)
        return false;
    ImagesItems *image = PictureRows::answerImage(question);
    if (!image || !showsInteractivePicture(question, imageDirectory))
        return false;
    // The copy lets a repeated showing that assigns the same ids report no change.
    const ImagesItems before = *image;
    DragDropNumbers::assignIds(*image);
    return !(*image == before);
}
