// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// One thing the checks found in an exam being designed. Errors keep the exam from being packed;
// warnings are worth a look but may be meant.
struct DesignProblem
{
    enum class Severity { Error, Warning };
    enum class Kind {
        InvalidUniqueCode,   // detail: why the import would refuse it
        EmptyQuestionText,
        MissingId,
        DuplicateId,         // detail: the ID
        NoRightChoice,
        SeveralRightChoices, // single choice: any of them scores right
        EmptyChoice,         // item: the choice
        NoAnswerPicture,     // hot area, drag and drop
        PictureWithoutSize,  // the answer picture has no width or height
        MissingPicture,      // detail: the file name
        UnusedPicture,       // detail: the file name
        AreaOutsidePicture,  // item: the area, box or tile
        SharedAreaTop,       // item: the later area of the two
        NoRightArea,
        BoxWithoutTile,      // item: the box
        TileWithoutBox,      // item: the tile
        UnequalPairs,
    };
    enum class Item { None, Choice, Area, Box, Tile };

    Severity severity = Severity::Error;
    Kind kind = Kind::EmptyQuestionText;
    int question = -1; // index in the exam, -1 for the exam as a whole
    Item itemKind = Item::None;
    int item = -1;
    QString detail;

    friend bool operator==(const DesignProblem &, const DesignProblem &) = default;
};

using DesignProblems = QList<DesignProblem>;
