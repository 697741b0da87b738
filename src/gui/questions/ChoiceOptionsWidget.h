// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"

#include <QList>
#include <QWidget>

class ChoiceKeyChooser;
class ChoiceOptionRow;
class ExamSessionService;
class QAbstractButton;
class QKeyEvent;

// What the single- and multiple-choice views share: one row per choice of the question, in the
// run's order, and the keyboard: a label letter or a position digit chooses a row, Enter
// chooses the focused row (Space presses its mark), Up and Down move between the rows.
// The view reads the question at its position of the run and asks the run session to record
// each press; it repaints when the session says that the question's answer changed.
class ChoiceOptionsWidget : public QWidget
{
    Q_OBJECT
public:
    ConstQuestionPtr question() const { return m_question; }
    qint64 position() const { return m_position; }
    const QList<ChoiceOptionRow *> &rows() const { return m_rows; }
    ChoiceKeyChooser *keyChooser() const { return m_keys; }

    // Asks the run session to record a press on the row at `index`.
    virtual void choose(int index) = 0;
    // Shows the question's state: each row's mark and colour.
    virtual void refresh() = 0;

    // The keys of this view, also when typed elsewhere in the question view; true when taken.
    bool handleChoiceKey(QKeyEvent *event);
    // The row whose mark has the keyboard focus, or -1.
    int focusedRow() const;
    void focusRow(int index);

signals:
    // The recorded answer changed (the view shows it already).
    void answerChanged();

protected:
    // The question at `position` of the run of `session`.
    ChoiceOptionsWidget(ExamSessionService &session, qint64 position, QWidget *parent);
    // Builds the rows; `makeMark` makes the mark of one row.
    void buildRows(QAbstractButton *(*makeMark)());

    void keyPressEvent(QKeyEvent *event) override;
    // Takes the view's keys before a focused mark does: a check box would move the focus
    // round the window with Up and Down.
    bool eventFilter(QObject *watched, QEvent *event) override;

    ExamSessionService &m_session;
    qint64 m_position;
    ConstQuestionPtr m_question;

private:
    QList<ChoiceOptionRow *> m_rows;
    ChoiceKeyChooser *m_keys;
};
