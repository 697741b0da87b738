/*
 * Lets a plain test function wait for a coroutine. A wrapper coroutine awaits the task, stores its
 * result or exception in locals of wait(), then sets done and quits the loop.
 */
#pragma once

#include <QCoroTask>
#include <QEventLoop>

#include <exception>
#include <optional>

// Runs a task to its end in a nested event loop and gives its result, rethrowing its exception
// (QCoro::waitFor would wait forever for a task that throws).
class TaskWaiter
{
public:
    template<typename T>
    static T wait(QCoro::Task<T> task)
    {
        QEventLoop loop;
        bool done = false;
        std::optional<T> result;
        std::exception_ptr error;
        run(std::move(task), result, error, done, loop);
        // A task may finish before run() returns. Its quit() then came before exec() and would
        // have no effect, so entering the loop would block forever.
        if (!done)
            loop.exec();
        if (error)
            std::rethrow_exception(error);
        // Without an error the wrapper has stored a value, so the optional is filled here.
        return std::move(*result);
    }

    static void wait(QCoro::Task<> task)
    {
        QEventLoop loop;
        bool done = false;
        std::exception_ptr error;
        runVoid(std::move(task), error, done, loop);
        if (!done)
            loop.exec();
        if (error)
            std::rethrow_exception(error);
    }

private:
    template<typename T>
    static QCoro::Task<> run(QCoro::Task<T> task, std::optional<T> &result, std::exception_ptr &error, bool &done,
                             QEventLoop &loop)
    {
        try {
            result = co_await std::move(task);
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    }

    static QCoro::Task<> runVoid(QCoro::Task<> task, std::exception_ptr &error, bool &done, QEventLoop &loop)
    {
        try {
            co_await std::move(task);
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    }
};
