// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "core/print/PrintBlock.h"

#include <QHash>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>

// The pictures of a printed question: plain pictures at their size (never enlarged past the
// column), the answer image of a hot-area question with its areas, and a drag-and-drop board
// with its tiles. Files are decoded when the block is painted, not when it is measured, each
// once per block and straight at the size it is printed.
class PrintPictures
{
public:
    // What a picture question shows: the areas or tiles the candidate chose, the right ones.
    struct Marks
    {
        bool chosen = false;
        bool right = false;
    };

    PrintPictures(const PrintStyle &style, QString imageDirectory);

    // A picture file of the question text within `width`; nothing when it cannot be read.
    void addPlain(PrintBlock &block, const QString &file, qreal width);
    // The question's answer image (from `file`) within `width`, with its hot areas: all
    // outlined, the right ones filled, the chosen ones marked.
    void addHotArea(PrintBlock &block, const QuestionPtr &question, const QString &file, Marks marks, qreal width);
    // The board with the candidate's tiles in their boxes (marks.chosen) or the right ones
    // (marks.right); with neither, every tile at its place and the boxes empty.
    void addBoard(PrintBlock &block, const QuestionPtr &question, const QString &file, Marks marks, qreal width);

    using Cache = QHash<QString, QImage>;

private:
    const PrintStyle &m_style;
    QString m_imageDirectory;
    // Shared with the painters of the block's items.
    std::shared_ptr<Cache> m_decoded = std::make_shared<Cache>();
};
