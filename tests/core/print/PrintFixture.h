// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"

#include <QImage>
#include <QString>
#include <QStringList>

// Exams to print and the poppler tools that read the PDF back.
namespace PrintFixture {

// A choice question: `choices` as "A+Text" (right) or "B-Text" (wrong).
QuestionPtr choiceQuestion(qint64 id, const QString &text, const QStringList &choices, const QString &explanation = {},
                           bool multiple = false);
// A hot-area question on `picture` (400 x 300) with two areas: the right one at (50, 50),
// 100 x 50, the other at (250, 200), 100 x 50.
QuestionPtr hotAreaQuestion(qint64 id, const QString &text, const QString &picture);
// Writes a 400 x 300 picture, white with a grey frame, to `path`.
void writePicture(const QString &path, QSize size = QSize(400, 300));

QString pdfText(const QString &pdf, int firstPage = 0, int lastPage = 0);
int pdfPages(const QString &pdf);
// The lines of `pdfimages -list` below its heading.
QStringList pdfImages(const QString &pdf);
QImage pdfPageImage(const QString &pdf, int page, int dpi = 72);
// Pixels within `tolerance` of `color` in each channel.
qsizetype countNear(const QImage &image, QColor color, int tolerance = 14);

} // namespace PrintFixture
