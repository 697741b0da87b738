// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoroTask>
#include <QDialog>
#include <QPointer>

#include <coroutine>

// Awaiting a modal dialog without a nested event loop:
//
//     auto *box = new QMessageBox(...);
//     box->setAttribute(Qt::WA_DeleteOnClose);
//     const int result = co_await AwaitableDialog::open(box);
//
// The dialog is opened with open(); the result is what finished() reports, or
// QDialog::Rejected when the dialog is destroyed before it finished.
class AwaitableDialog
{
public:
    AwaitableDialog() = delete;

    static QCoro::Task<int> open(QDialog *dialog);

    // The awaiter behind open(); resumes the waiting coroutine from the event loop, never from
    // inside the dialog's own signal, so the dialog may be deleted right after.
    class Result
    {
    public:
        explicit Result(QDialog *dialog);
        ~Result();

        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> waiting);
        int await_resume() const noexcept { return m_result; }

    private:
        void finish(int result, std::coroutine_handle<> waiting);

        QPointer<QDialog> m_dialog;
        QMetaObject::Connection m_finished;
        QMetaObject::Connection m_destroyed;
        int m_result = QDialog::Rejected;
    };
};
