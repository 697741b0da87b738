// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Questions.h"

#include <QRect>
#include <QSize>

// The answer picture of a hot-area or drag-and-drop question as the designer edits it: the
// last picture of Category 2, which scoring and the question views work on.
namespace AnswerPicture {

// The index of the answer picture in the question's pictures, or -1.
int indexIn(const Questions &question);
// The question's answer picture, added (Category 2) when it has none.
ImagesItems &ensure(Questions &question);

// A coordinate's rectangle in picture pixels (absent values count as 0).
QRect rectOf(const Coordinate &coordinate);
// Sets the four pixel values and the four fractions of the picture size that files carry
// beside them (left at what they were when the picture has no size).
void placeAt(Coordinate &coordinate, const QRect &rect, QSize pictureSize);
QSize sizeOf(const ImagesItems &image);
// Makes the picture `name` of that size the question's answer picture, and puts its picture line
// at the end of the question's text when the text has none (the question views show the areas
// and boxes on that line).
void use(Questions &question, const QString &name, QSize size);
QString pictureLine(const QString &name);

} // namespace AnswerPicture
