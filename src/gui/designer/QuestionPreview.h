// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/questions/QuestionsWidget.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class DesignWorkspace;
class ExamSessionService;
class QLabel;
class QPushButton;
class QuestionPagerController;

class QVBoxLayout;

// The chosen question as the runner shows it: the runner's own question page, over a run of
// that one question held by the run session (this process takes no other run). It can be
// answered as in a run (choices ticked, areas clicked, tiles dropped), "Show answer" shows the
// answer, and a line says how the scoring service scores the answer given.
class QuestionPreview : public QWidget
{
    Q_OBJECT
public:
    QuestionPreview(DesignWorkspace &workspace, ExamSessionService &session, QWidget *parent = nullptr);

    void showQuestion(int index);
    // The verdict line ("This answer scores right", ...).
    QString verdictText() const;
    QuestionsWidget *page() const { return m_page; }

private:
    void rebuild();
    void showVerdict();

    DesignWorkspace &m_workspace;
    ExamSessionService &m_session;
    int m_index = -1;
    QVBoxLayout *m_layout = nullptr;
    QuestionPagerController *m_controller = nullptr;
    QPointer<QuestionsWidget> m_page;
    QPushButton *m_showAnswer = nullptr;
    QLabel *m_verdict = nullptr;
    QTimer m_delay;
};
