// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"

#include <QAbstractButton>

class ExamSessionService;

// One area of a hot-area picture, drawn in its colour at 30 % opacity over the picture. A click,
// or Space while it has the focus, asks the run session to flip the area's `clicked`. The correct areas, shown while
// answers are visible, take clicks too but no focus.
class HotAreaButton : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Kind { Selectable, Correct };

    HotAreaButton(ExamSessionService &session, ConstQuestionPtr question, qint64 position, Kind kind, int index,
                  QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    int index() const { return m_index; }
    // The area in the question, or null when the question no longer has it.
    const Coordinate *area() const;
    // Takes the state, colour and name from the question again.
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void flip();

    ExamSessionService &m_session;
    ConstQuestionPtr m_question;
    qint64 m_position;
    Kind m_kind;
    int m_index;
};
