// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/ExamHistory.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

class Navigator;
class Screens;

// Continues a paused run or reviews a finished one from a list: reads the run's whole row (its
// stored copy only now), prepares the run state from it, decodes its settings and its copy, and,
// if the list is still shown, continues the run and pushes the runner on top of `screen`.
// The run session and the runner come from `screens`.
// A run that is gone or whose copy cannot be decoded opens nothing; the failure is logged.
class StoredRunOpener
{
public:
    StoredRunOpener() = delete;

    // True when the runner was opened.
    static QCoro::Task<bool> open(Screens &screens, QPointer<QWidget> list, qint64 id);

    // The same from a whole row already read. The runner's frame is built while the stored copy
    // is decoded on a worker thread; the runner is pushed on `navigator` once the run has been
    // continued, unless stillWanted (asked after the decoding) says no. Decoding errors reach the
    // caller and leave no runner behind.
    static QCoro::Task<bool> openRecord(Screens &screens, QPointer<Navigator> navigator, ExamHistory record,
                                        std::function<bool()> stillWanted = {});
};
