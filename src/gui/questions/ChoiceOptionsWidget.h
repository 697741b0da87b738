// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"

#include <QList>
#include <QWidget>

class ChoiceKeyChooser;
class ChoiceOptionRow;
class QAbstractButton;
class QKeyEvent;

// What the single- and multiple-choice views share: one row per choice of the question, in the
// run's order, and the keyboard: a label letter or a position digit chooses a row, Enter
// chooses the focused row (Space presses its mark), Up and Down move between the rows.
class ChoiceOptionsWidget : public QWidget
{
    Q_OBJECT
public:
    QuestionPtr question() const { return m_question; }
    const QList<ChoiceOptionRow *> &rows() const { return m_rows; }
    ChoiceKeyChooser *keyChooser() const { return m_keys; }

    // Records a press on the row at `index` in the question and shows the new state.
    virtual void choose(int index) = 0;
    // Shows the question's state: each row's mark and colour.
    virtual void refresh() = 0;

    // The keys of this view, also when typed elsewhere in the question view; true when taken.
    bool handleChoiceKey(QKeyEvent *event);
    // The row whose mark has the keyboard focus, or -1.
    int focusedRow() const;
    void focusRow(int index);

signals:
    // The user changed the recorded answer.
    void answerChanged();

protected:
    ChoiceOptionsWidget(QuestionPtr question, QWidget *parent);
    // Builds the rows; `makeMark` makes the mark of one row.
    void buildRows(QAbstractButton *(*makeMark)());

    void keyPressEvent(QKeyEvent *event) override;
    // Takes the view's keys before a focused mark does: a check box would move the focus
    // round the window with Up and Down.
    bool eventFilter(QObject *watched, QEvent *event) override;

    QuestionPtr m_question;

private:
    QList<ChoiceOptionRow *> m_rows;
    ChoiceKeyChooser *m_keys;
};
