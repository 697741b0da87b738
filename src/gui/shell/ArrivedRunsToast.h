// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

// Tells the candidate in the window, with a toast that screen readers announce, how many runs
// came in from the account's other computers ("2 runs from your other computers").
class ArrivedRunsToast : public QObject
{
    Q_OBJECT
public:
    explicit ArrivedRunsToast(QWidget *window);

private:
    QWidget *m_window;
};
