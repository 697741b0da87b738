// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class ExamSessionService;

// Moves the question pager with the run: the runner moves the run session (goTo), and the
// controller asks the question view for the page at the session's new position.
class QuestionPagerController : public QObject
{
    Q_OBJECT
public:
    explicit QuestionPagerController(ExamSessionService &session, QObject *parent = nullptr);

    // The run session the pages show.
    ExamSessionService &session() const { return m_session; }

    // The shown page: the run session's position.
    int page() const;

signals:
    void pageRequested(int page);

private:
    ExamSessionService &m_session;
};
