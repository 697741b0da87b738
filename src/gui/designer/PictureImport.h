// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Puts a picture into the exam's picture folder as the import expects it: a JPEG file whose name
// ends in ".jpg", made of letters, digits, '.', '-' and '_', and not yet taken in the folder (a
// file with the same bytes is reused). Pictures in other formats are converted.
class PictureImport
{
public:
    PictureImport() = delete;

    struct Result
    {
        QString name;  // the file's name in the folder; empty on failure
        QSize size;    // in pixels
        QString error; // why it failed
    };

    static Result copyInto(const QString &folder, const QString &sourcePath);
    // Saves a picture made by the program (a drawn tile) under a name based on `wanted`.
    static Result saveInto(const QString &folder, const QImage &image, const QString &wanted);
};
