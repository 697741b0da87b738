// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QWidget;

// Continues a paused run or reviews a finished one from a list: reads the run's whole row (its
// stored copy only now), prepares the run state from it, decodes its settings and its copy, and,
// if the list is still shown, continues the run and pushes the runner on top of `screen`.
// A run that is gone or whose copy cannot be decoded opens nothing; the failure is logged.
class StoredRunOpener
{
public:
    StoredRunOpener() = delete;

    // True when the runner was opened.
    static QCoro::Task<bool> open(QPointer<QWidget> list, qint64 id);
};
