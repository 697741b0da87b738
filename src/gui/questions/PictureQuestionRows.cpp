// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/questions/PictureQuestionRows.h"

#include "core/exam/QuestionLines.h"
#include "core/pictures/PictureRows.h"
#include "gui/questions/QuestionRichTextLocalWidget.h"

#include <QVBoxLayout>

// Goes through the segments of the question text in order and adds one widget for each to the
// layout, either from the callback or as rich text.
void PictureQuestionRows::add(QVBoxLayout *layout, const Questions &question, const QString &imageDirectory,
                              const std::function<QWidget *(const QString &pictureName)> &interactive)
{
    QWidget *parent = layout->parentWidget();
    for (const PictureRows::Segment &segment : PictureRows::segments(question, imageDirectory)) {
        if (segment.interactive) {
            // An interactive segment must hold at least one line, as its first names the picture.
            // If no name is found there, the callback gets an empty string.
            layout->addWidget(interactive(QuestionLines::imageName(segment.lines.first()).value_or(QString())));
            continue;
        }
        // The ordinary lines are shown as a question of their own that holds only them.
        auto lines = std::make_shared<Questions>(question);
        // Changing a copy leaves the run's question as it is. Two lines "A" and "B" become
        // "A<br/>B", which keeps their line break.
        lines->AskHtml = segment.lines.join(QStringLiteral("<br/>"));
        layout->addWidget(new QuestionRichTextLocalWidget(lines, imageDirectory, parent));
    }
}
