// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSemaphore>
#include <QThreadPool>

// Holds the global thread pool busy: one worker left, and that one waiting until release(), so
// that work started meanwhile (a read, a decoding, an encoding) surely waits. The pool gets its
// workers back at the end of the scope, released first if the test left early.
class HeldWorkers
{
public:
    HeldWorkers()
        : m_threads(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        QThreadPool::globalInstance()->start([this] { m_gate.acquire(); });
    }

    ~HeldWorkers()
    {
        release();
        QThreadPool::globalInstance()->setMaxThreadCount(m_threads);
    }

    HeldWorkers(const HeldWorkers &) = delete;
    HeldWorkers &operator=(const HeldWorkers &) = delete;

    void release()
    {
        if (!m_released) {
            m_released = true;
            m_gate.release();
        }
    }

private:
    const int m_threads;
    QSemaphore m_gate;
    bool m_released = false;
};
