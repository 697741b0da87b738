#pragma once

#include "core/exam/Exam.h"

#include <QWidget>

// The question text of one question: its AskHtml as rows of text and pictures.
class QuestionRichTextLocalWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QuestionRichTextLocalWidget(QuestionPtr question, QWidget *parent = nullptr);

private:
    QuestionPtr m_question;
};
