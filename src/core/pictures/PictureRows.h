// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Questions.h"

#include <QList>
#include <QString>
#include <QStringList>

// How the question text of a hot-area or drag-and-drop question is shown: its lines in order,
// runs of ordinary lines (text and plain pictures) between the lines that show the answer image
// as an interactive picture.
class PictureRows
{
public:
    PictureRows() = delete;

    struct Segment
    {
        bool interactive = false;
        QStringList lines; // the ordinary lines, or the one interactive line

        friend bool operator==(const Segment &, const Segment &) = default;
    };

    // The answer image, the last picture of Category 2, or null; points into question.ImagesItems.
    static ImagesItems *answerImage(Questions &question);
    static const ImagesItems *answerImage(const Questions &question);
    // An image line is interactive when the question has an answer image and the line's path
    // below imageDirectory contains the answer image's PictureName (an absent name is contained
    // in every path).
    static QList<Segment> segments(const Questions &question, const QString &imageDirectory);
};
