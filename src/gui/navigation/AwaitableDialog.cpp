// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/navigation/AwaitableDialog.h"

#include <QCoreApplication>
#include <QTimer>

// Lets a coroutine wait for a dialog's result. Awaiting connects to the dialog's two possible
// ends, opens it and suspends; whichever end comes first stores the result and queues the
// resumption. A null dialog skips the wait and yields the initial Rejected.
AwaitableDialog::Result::Result(QDialog *dialog)
    : m_dialog(dialog)
{
}

// The connections have the application as context and capture this object, so they would outlive
// it if not cut here.
AwaitableDialog::Result::~Result()
{
    QObject::disconnect(m_finished);
    QObject::disconnect(m_destroyed);
}

bool AwaitableDialog::Result::await_ready() const noexcept
{
    return m_dialog.isNull();
}

void AwaitableDialog::Result::await_suspend(std::coroutine_handle<> waiting)
{
    m_finished = QObject::connect(m_dialog, &QDialog::finished, qApp,
                                  [this, waiting](int result) { finish(result, waiting); });
    m_destroyed = QObject::connect(m_dialog, &QObject::destroyed, qApp,
                                   [this, waiting] { finish(QDialog::Rejected, waiting); });
    m_dialog->open();
}

void AwaitableDialog::Result::finish(int result, std::coroutine_handle<> waiting)
{
    // Both are cut before resuming, since a dialog that finishes is often destroyed next, and a
    // second call would resume the coroutine twice.
    QObject::disconnect(m_finished);
    QObject::disconnect(m_destroyed);
    m_result = result;
    QTimer::singleShot(0, qApp, [waiting] { waiting.resume(); });
}

QCoro::Task<int> AwaitableDialog::open(QDialog *dialog)
{
    co_return co_await Result(dialog);
}
