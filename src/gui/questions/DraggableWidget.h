#pragma once

#include "core/exam/Exam.h"

#include <QWidget>

// The question view of its kind: writes the user's answer straight into the question object.
class DraggableWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DraggableWidget(QuestionPtr question, QWidget *parent = nullptr);

private:
    QuestionPtr m_question;
};
