// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"

#include <QWidget>

class ExamSessionService;
class QLabel;

// The answer of a picture or text-only question while answers are visible: the "Answer:"
// heading, the lines of AnswerContentHtml and the explanation. Empty while answers are hidden.
class AnswerRichTextLocalWidget : public QWidget
{
    Q_OBJECT
public:
    AnswerRichTextLocalWidget(const ExamSessionService &session, ConstQuestionPtr question, QWidget *parent = nullptr);

    // The heading, or null while answers are hidden.
    QWidget *heading() const { return m_heading; }
    // The rows after the heading, in order (missing pictures have none).
    QList<QWidget *> rows() const { return m_rows; }

private:
    ConstQuestionPtr m_question;
    QWidget *m_heading = nullptr;
    QList<QWidget *> m_rows;
};
