// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/questions/RichTextRows.h"

#include "core/exam/QuestionLines.h"
#include "gui/questions/QuestionImageLoader.h"
#include "gui/questions/QuestionImageView.h"
#include "gui/questions/QuestionTextSize.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/WrappedLabel.h"

#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

QWidget *RichTextRows::addLine(QVBoxLayout *column, const QString &line, const QString &imageDirectory, QWidget *parent)
{
    if (!QuestionLines::isImageLine(line)) {
        QLabel *row = textRow(line, parent);
        column->addWidget(row);
        return row;
    }
    const QString file = QuestionLines::imageFile(imageDirectory, line);
    if (file.isEmpty())
        return nullptr;
    QImage image = QuestionImageLoader::load(file);
    if (image.isNull())
        return nullptr;
    auto *row = new QuestionImageView(std::move(image), parent);
    column->addWidget(row, 0, Qt::AlignLeft | Qt::AlignTop);
    return row;
}

void RichTextRows::prefetchPictures(const std::optional<QString> &text, const QString &directory)
{
    if (!text)
        return;
    for (const QString &line : QuestionLines::split(text)) {
        if (QuestionLines::isImageLine(line))
            QuestionImageLoader::prefetch(QuestionLines::imageFile(directory, line));
    }
}

void RichTextRows::colourRowsIn(QWidget *holder)
{
    // A style sheet rather than the palette: a screen's style sheet set again on a change of
    // look puts back the palettes its widgets had before. One sheet for all rows: a sheet of
    // each row's own is parsed and matched again for every row of every page.
    Theme::style(holder, QStringLiteral("QLabel#richTextLine { color: @ink; }"));
}

QLabel *RichTextRows::textRow(const QString &text, QWidget *parent)
{
    auto *row = new WrappedLabel(text, parent);
    row->setObjectName(QStringLiteral("richTextLine"));
    row->setTextFormat(Qt::PlainText);
    QFont font = row->font();
    font.setWeight(QFont::Normal);
    row->setFont(font);
    QuestionTextSize::follow(row, textPixelSize);
    // An empty line still takes the height of one line of text.
    row->setMinimumHeight(row->fontMetrics().height());
    return row;
}
