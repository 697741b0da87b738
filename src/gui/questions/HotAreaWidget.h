#pragma once

#include "core/exam/Exam.h"

#include <QWidget>

// The question view of its kind: writes the user's answer straight into the question object.
class HotAreaWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HotAreaWidget(QuestionPtr question, QWidget *parent = nullptr);

private:
    QuestionPtr m_question;
};
