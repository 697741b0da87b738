// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"

#include <QWidget>

class ExamSessionService;
class QLabel;

// The answer summary of a choice question while answers are visible: the user's answer, the
// correct answer and the explanation, on the answer area's colour. Empty while answers are hidden.
class SelectAnswerWidget : public QWidget
{
    Q_OBJECT
public:
    SelectAnswerWidget(const ExamSessionService &session, ConstQuestionPtr question, QWidget *parent = nullptr);

    // The labels the user chose, and the labels of the correct choices: one label for a
    // single-choice question, each label followed by a blank for a multiple-choice one.
    static QString userAnswer(const Questions &question);
    static QString correctAnswer(const Questions &question);

    // The shown texts, or null while answers are hidden.
    QLabel *userAnswerLabel() const { return m_user; }
    QLabel *correctAnswerLabel() const { return m_correct; }
    QLabel *explanationLabel() const { return m_explanation; }

private:
    QLabel *addLine(class QVBoxLayout *column, const QString &caption, const QString &value, const QString &name);

    ConstQuestionPtr m_question;
    QLabel *m_user = nullptr;
    QLabel *m_correct = nullptr;
    QLabel *m_explanation = nullptr;
};
