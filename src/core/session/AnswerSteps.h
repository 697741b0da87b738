// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Questions.h"

#include <QString>

// Which list of a hot-area answer image an area belongs to: the areas a candidate chooses, or
// the correct areas shown with the answer (they take clicks too).
enum class HotAreaList { selectable, correct };

// The answering steps on one question, as the run session takes them: what each writes into
// the question, which scoring and saving read. Each gives whether the question changed.
class AnswerSteps
{
public:
    AnswerSteps() = delete;

    // Single choice: the choice at `index` becomes the selected one (its isChecked flips first,
    // and the selection holds that copy).
    static bool chooseChoice(Questions &question, int index);
    // Multiple choice: the choice at `index` joins or leaves the selection (by its shown label).
    static bool toggleChoice(Questions &question, int index);
    // Flips the area's `clicked`.
    static bool toggleArea(Questions &question, HotAreaList list, int index);
    // Drag and drop: the label at `labelIndex` of SelectedCoordinates onto the target at
    // `targetIndex` of PlacedCoordinates. Nothing when the label is placed already (until the
    // tiles are taken back) or either is not one that takes part.
    static bool placeTile(Questions &question, int labelIndex, int targetIndex);
    // Drag and drop's Reset: every tile back, the recorded answer cleared.
    static bool takeBackTiles(Questions &question);
    static bool toggleMark(Questions &question);

    // A question about to be shown, prepared as its view shows it:
    // - drag and drop: when its text shows the answer image as the interactive picture, each
    //   label and shown target gets its id. A question never shown keeps targets without ids,
    //   and scoring counts it wrong (DragDropNumbers, ExamScoringService).
    // - multiple choice: the selection follows the choices' order, each selected choice checked.
    static bool prepareShown(Questions &question, const QString &imageDirectory);

private:
    static bool alignSelection(Questions &question);
};
