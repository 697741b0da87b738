// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "gui/questions/ChoiceOptionsWidget.h"
#include "gui/widgets/ShortcutTable.h"

#include <QPointer>
#include <QWidget>

class DragDropBoard;
class ExamSessionService;
class QuestionHeader;
class QuestionPagerController;
class QScrollArea;
class QVBoxLayout;

// The body of the runner: one question of the current run at a time, with its header (position,
// answer visibility, mark) and the views of its kind. Follows the run through
// ExamSessionService; the runner moves it through the pager controller. Only the shown page is
// built; moving builds the next one and drops the last. The pictures of the questions before
// and after it are decoded ahead once the page has been painted.
class QuestionsWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int gapBelowHeader = 20;
    static constexpr int inputGap = 10;
    static constexpr int answerGapShown = 5;
    static constexpr int answerGapHidden = 20;

    QuestionsWidget(ExamSessionService &session, QuestionPagerController *pageController, QuestionList questions,
                    QWidget *parent = nullptr);
    // Without questions yet: the header and the scrolled area only, until showQuestions().
    QuestionsWidget(ExamSessionService &session, QuestionPagerController *pageController, QWidget *parent = nullptr);

    // The questions of the run, and the page of its position.
    void showQuestions(QuestionList questions);

    // Builds the shown page again from the run state (after the runner changed it).
    void rebuild();

    // Whether the question on screen is marked (the bookmark button is filled).
    bool isMarked() const;
    // Whether answers are visible (the eye button is open).
    bool isVisibility() const;

    // Presses of the header's buttons.
    void toggleAnswerVisibility();
    void toggleMark();

    // The index of the question on screen in the list, or -1 for an empty list.
    qsizetype shownIndex() const;
    ConstQuestionPtr shownQuestion() const;
    QuestionHeader *header() const { return m_header; }
    // The keys of the pages' text size.
    const ShortcutTable &keys() const { return m_keys; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // The page of the question on screen and its three areas, top to bottom.
    QWidget *page() const { return m_page; }
    QWidget *questionArea() const { return m_questionArea; }
    QWidget *answerInputArea() const { return m_inputArea; }
    QWidget *answerArea() const { return m_answerArea; }
    ChoiceOptionsWidget *options() const { return m_options; }

signals:
    // The user changed the answer visibility or the mark; the runner refreshes its controls.
    void questionStateChanged();
    // The user changed the recorded answer of a choice question.
    void answerChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Ctrl+Plus, Ctrl+Minus and Ctrl+0 enlarge, shrink and reset the text of the pages.
    void installTextSizeKeys();
    void showPage();
    void prefetchNeighbours();
    // `earlierBoard`: the board of the drag-and-drop view of the same question, built again.
    void buildPage(const ConstQuestionPtr &question, qsizetype position, const DragDropBoard *earlierBoard = nullptr);
    void buildAreas(const ConstQuestionPtr &question, qsizetype position, QVBoxLayout *column,
                    const DragDropBoard *earlierBoard);

    ExamSessionService &m_session;
    QPointer<QuestionPagerController> m_controller;
    QList<ConstQuestionPtr> m_questions;
    QuestionHeader *m_header = nullptr;
    ShortcutTable m_keys;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_holder = nullptr; // the scrolled widget; holds the page
    QWidget *m_page = nullptr;
    QWidget *m_questionArea = nullptr;
    QWidget *m_inputArea = nullptr;
    QWidget *m_answerArea = nullptr;
    QPointer<ChoiceOptionsWidget> m_options;
    qsizetype m_builtIndex = -1;
    bool m_prefetchWhenPainted = false;
};
