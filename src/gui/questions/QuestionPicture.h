// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

// The picture files of the question views: found below the run's image directory, read once
// per process and drawn fitted into a box.
class QuestionPicture
{
public:
    QuestionPicture() = delete;

    // The file `name` below the run's image directory (ExamSessionService::imageDirectory), or empty.
    static QString file(const QString &imageDirectory, const QString &name);
    // The file of a full path that lies below the run's image directory, or empty.
    static QString fileOfPath(const QString &imageDirectory, const QString &path);
    // A null pixmap when the file is empty or cannot be read.
    static QPixmap load(const QString &file);
    // Draws the picture at the top left of `box`, fitted inside without distortion; a picture
    // smaller than the box is enlarged only when `enlarge` is true.
    static void paint(QPainter &painter, const QPixmap &picture, const QRectF &box, bool enlarge);
    // The picture fitted inside `box`, centred.
    static void paintCentred(QPainter &painter, const QPixmap &picture, const QRectF &box);
};
