// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/questions/ChoiceOptionsWidget.h"

#include "core/session/ExamSessionService.h"

#include "core/exam/ShownLabel.h"
#include "gui/questions/ChoiceKeyChooser.h"
#include "gui/questions/ChoiceOptionRow.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

// Keeps the rows of a choice question in step with the session and turns mouse and keyboard input
// into choose(index). A press is not shown directly: the subclass's choose() asks the session to
// record it, and the session's answerChanged leads to refresh(). Keys arrive by the event filter
// on the marks, by keyPressEvent() or from outside, and meet in handleChoiceKey().
constexpr int rowSpacing = 8;

} // namespace

ChoiceOptionsWidget::ChoiceOptionsWidget(ExamSessionService &session, qint64 position, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_position(position)
    , m_question(session.showQuestion(position))
    , m_keys(new ChoiceKeyChooser(this))
{
    connect(&m_session, &ExamSessionService::answerChanged, this, [this](qint64 changed) {
        if (changed != m_position)
            return;
        // The rows are brought up to date first, so listeners of answerChanged() find the new
        // state on screen.
        refresh();
        emit answerChanged();
    });
    connect(m_keys, &ChoiceKeyChooser::chosen, this, [this](int index) {
        focusRow(index);
        choose(index);
    });
}

// Meant for one call per view, by the subclass: it ends in refresh(), which is pure virtual here
// and cannot be reached from this class's own constructor.
void ChoiceOptionsWidget::buildRows(QAbstractButton *(*makeMark)())
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(rowSpacing);
    QStringList labels;
    if (m_question) {
        for (const ChoicesItems &choice : m_question->ChoicesItems) {
            auto *row = new ChoiceOptionRow(choice, makeMark(), this);
            const int index = int(m_rows.size());
            connect(row, &ChoiceOptionRow::activated, this, [this, index] { choose(index); });
            // Qt runs the filter installed last first, so this one sees a key before the row's own
            // filter and before the mark.
            row->mark()->installEventFilter(this);
            column->addWidget(row);
            m_rows.append(row);
            labels.append(ShownLabel::of(choice));
        }
    }
    // The labels are in the order of m_rows, so the index the chooser reports is the index of the
    // row.
    m_keys->setLabels(labels);
    refresh();
}

bool ChoiceOptionsWidget::handleChoiceKey(QKeyEvent *event)
{
    // Shift may come with a letter and the keypad flag with a digit, so both are ignored. Keys
    // with Ctrl, Alt or Meta are left to others.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (modifiers != Qt::NoModifier || m_rows.isEmpty())
        return false;
    const int focused = focusedRow();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With no row focused, Enter and the arrows are not taken and stay free for the widgets
        // around.
        if (focused < 0)
            return false;
        choose(focused);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (focused < 0)
            return false;
        // The first and the last row keep the focus.
        focusRow(qBound(0, focused + (event->key() == Qt::Key_Up ? -1 : 1), int(m_rows.size()) - 1));
        return true;
    default:
        return m_keys->type(event->text());
    }
}

int ChoiceOptionsWidget::focusedRow() const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i)->mark()->hasFocus())
            return i;
    }
    return -1;
}

void ChoiceOptionsWidget::focusRow(int index)
{
    // An index outside the rows, such as the -1 of focusedRow(), is ignored.
    if (index >= 0 && index < m_rows.size())
        m_rows.at(index)->mark()->setFocus(Qt::OtherFocusReason);
}

void ChoiceOptionsWidget::keyPressEvent(QKeyEvent *event)
{
    if (handleChoiceKey(event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

bool ChoiceOptionsWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the key from the mark; a key the view does not take goes on to it.
    if (event->type() == QEvent::KeyPress && handleChoiceKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}
