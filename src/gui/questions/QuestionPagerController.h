// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// Moves the question pager with the run: the runner moves the run session (goTo), and the
// controller asks the question view for the page at the session's new position.
class QuestionPagerController : public QObject
{
    Q_OBJECT
public:
    explicit QuestionPagerController(QObject *parent = nullptr);

    // The shown page: the run session's position.
    int page() const;

signals:
    void pageRequested(int page);
};
