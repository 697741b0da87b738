// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoroTask>
#include <QEventLoop>

#include <exception>
#include <optional>

// Waits for a task in a nested event loop and gives its result, or rethrows its exception.
// For callers without a running event loop (the command-line tool, benchmarks). Unlike
// QCoro::waitFor (0.8), which never returns when the task throws.
class SyncWait
{
public:
    SyncWait() = delete;

    template<typename T>
    static T wait(QCoro::Task<T> task)
    {
        QEventLoop loop;
        bool done = false;
        std::optional<T> result;
        std::exception_ptr error;
        run(std::move(task), &loop, &done, &result, &error);
        if (!done)
            loop.exec();
        if (error)
            std::rethrow_exception(error);
        return std::move(*result);
    }

    static void wait(QCoro::Task<> task)
    {
        QEventLoop loop;
        bool done = false;
        std::exception_ptr error;
        run(std::move(task), &loop, &done, &error);
        if (!done)
            loop.exec();
        if (error)
            std::rethrow_exception(error);
    }

private:
    template<typename T>
    static QCoro::Task<> run(QCoro::Task<T> task, QEventLoop *loop, bool *done, std::optional<T> *result,
                             std::exception_ptr *error)
    {
        try {
            result->emplace(co_await std::move(task));
        } catch (...) {
            *error = std::current_exception();
        }
        *done = true;
        loop->quit();
    }

    static QCoro::Task<> run(QCoro::Task<> task, QEventLoop *loop, bool *done, std::exception_ptr *error)
    {
        try {
            co_await std::move(task);
        } catch (...) {
            *error = std::current_exception();
        }
        *done = true;
        loop->quit();
    }
};
