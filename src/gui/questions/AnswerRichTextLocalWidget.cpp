// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/questions/AnswerRichTextLocalWidget.h"

#include "core/exam/QuestionLines.h"
#include "core/l10n/S.h"
#include "core/session/ExamSessionService.h"
#include "gui/questions/AnswerAreaBox.h"
#include "gui/questions/RichTextRows.h"

#include <QLabel>
#include <QVBoxLayout>

// Builds the answer part of a question once, in the constructor: a heading box, then one row for
// each line that can be shown. It does not follow later changes of the session, so a change of
// visibility needs a new widget.
AnswerRichTextLocalWidget::AnswerRichTextLocalWidget(const ExamSessionService &session, ConstQuestionPtr question, QWidget *parent)
    : QWidget(parent)
    , m_question(std::move(question))
{
    setObjectName(QStringLiteral("AnswerRichTextLocalWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Leaves the layout empty, m_heading null and m_rows without entries.
    if (!m_question || !session.answerDisplay().visible)
        return;

    auto *heading = new AnswerAreaBox(this);
    heading->column()->addWidget(RichTextRows::textRow(S::current().answer(), heading));
    column->addWidget(heading);
    m_heading = heading;

    QStringList lines;
    if (m_question->AnswerContentHtml)
        lines = QuestionLines::split(*m_question->AnswerContentHtml);
    // The explanation is added whole as one last line, without QuestionLines::split().
    if (m_question->Explanation && !m_question->Explanation->isEmpty())
        lines.append(*m_question->Explanation);
    for (const QString &line : lines) {
        // A line that yields no row is left out, so rows() can be shorter than the lines.
        if (QWidget *row = RichTextRows::addLine(column, line, session.imageDirectory(), this))
            m_rows.append(row);
    }
}
