#pragma once

#include "core/exam/Exam.h"

#include <QPointer>
#include <QWidget>

class QuestionPagerController;

// The body of the runner: one question of the current run at a time, with its header (position,
// answer visibility, mark) and the views of its kind. Reads and writes the run state in
// Global::initExam; the runner moves it through the pager controller.
class QuestionsWidget : public QWidget
{
    Q_OBJECT
public:
    QuestionsWidget(QuestionPagerController *pageController, QuestionList questions, QWidget *parent = nullptr);

    // Builds the shown page again from the run state (after the runner changed it).
    void rebuild();

signals:
    // The user changed the answer visibility or the mark; the runner refreshes its controls.
    void questionStateChanged();

private:
    void showPage(int page);

    QPointer<QuestionPagerController> m_controller;
    QuestionList m_questions;
    class QVBoxLayout *m_layout = nullptr;
    QWidget *m_page = nullptr;
};
