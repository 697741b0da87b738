// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class QLabel;
class QVBoxLayout;
class QWidget;

// Builds the rows of question and answer texts into a column: an image line becomes its
// picture (nothing at all when the picture is missing, outside the run's image directory or
// cannot be decoded), any other line plain text at size 16, shown literally.
class RichTextRows
{
public:
    RichTextRows() = delete;

    static constexpr int textPixelSize = 16;

    // Adds the row of `line` to `column`; returns the row, or null when the line shows nothing.
    static QWidget *addLine(QVBoxLayout *column, const QString &line, const QString &imageDirectory, QWidget *parent);
    // A text row; its colour comes from colourRowsIn() on a widget that holds it.
    static QLabel *textRow(const QString &text, QWidget *parent);
    // Gives the text rows inside `holder` the ink colour of the look, now and on each change.
    static void colourRowsIn(QWidget *holder);
    // Starts decoding the pictures of a text's image lines ahead, for a page about to be shown.
    static void prefetchPictures(const std::optional<QString> &text, const QString &imageDirectory);
};
