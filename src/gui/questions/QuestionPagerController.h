// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// Moves the question pager. Only the runner moves it: it sets the run's currentQuestion, then
// asks the controller for that page; the question view follows.
class QuestionPagerController : public QObject
{
    Q_OBJECT
public:
    explicit QuestionPagerController(QObject *parent = nullptr);

    int page() const { return m_page; }
    void jumpToPage(int page);

signals:
    void pageRequested(int page);

private:
    int m_page = 0;
};
