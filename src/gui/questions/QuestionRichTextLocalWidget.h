// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"

#include <QWidget>

// The question text of one question: its AskHtml as rows of text and pictures, the pictures
// taken from the run's image directory. A column of its own, usable in any view.
class QuestionRichTextLocalWidget : public QWidget
{
    Q_OBJECT
public:
    // `imageDirectory`: where the pictures of the question's text are.
    QuestionRichTextLocalWidget(ConstQuestionPtr question, const QString &imageDirectory, QWidget *parent = nullptr);

    // The rows shown, in order (missing pictures have none).
    QList<QWidget *> rows() const { return m_rows; }

private:
    ConstQuestionPtr m_question;
    QList<QWidget *> m_rows;
};
