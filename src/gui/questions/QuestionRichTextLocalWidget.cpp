// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/questions/QuestionRichTextLocalWidget.h"

#include "core/exam/QuestionLines.h"
#include "gui/questions/RichTextRows.h"

#include <QVBoxLayout>

// Splits the question's AskHtml into lines and has RichTextRows add a row for each to a column
// without gaps, all during construction.
QuestionRichTextLocalWidget::QuestionRichTextLocalWidget(ConstQuestionPtr question, const QString &imageDirectory,
                                                         QWidget *parent)
    : QWidget(parent)
    , m_question(std::move(question))
{
    setObjectName(QStringLiteral("QuestionRichTextLocalWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Reads m_question, as `question` was moved from; a null question or absent text counts as
    // empty.
    const QString text = m_question ? m_question->AskHtml.value_or(QString()) : QString();
    for (const QString &line : QuestionLines::split(text)) {
        if (QWidget *row = RichTextRows::addLine(column, line, imageDirectory, this))
            m_rows.append(row);
    }
}
