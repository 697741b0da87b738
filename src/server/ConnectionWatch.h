// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_set>

// Time limits the HTTP library does not keep by itself. Its idle time-out restarts with every
// byte, so a client that sends one byte now and then could hold a connection for ever; here a
// thread looks at every connection a few times a second and shuts down the socket of one that
//   - has waited longer than the idle limit for the first line of its next request, or
//   - has taken longer than the request deadline for the rest of a request (head and body).
// Answering (a handler at work, the answer being sent) has no deadline here.
class ConnectionWatch
{
public:
    enum class Phase { Idle, Receiving, Answering };

    struct Entry
    {
        int socket = -1;
        std::atomic<Phase> phase{Phase::Idle};
        std::atomic<std::chrono::steady_clock::rep> since{0};
        std::atomic<bool> timedOut{false};
        // Only the HTTP layer's thread touches these three.
        void *exchange = nullptr; // the request in progress
        bool sawRequestLine = false;
        QString clientKey; // under which the connection is counted; empty when not counted
    };

    ConnectionWatch(std::chrono::milliseconds idleLimit, std::chrono::milliseconds requestDeadline);
    ~ConnectionWatch();
    ConnectionWatch(const ConnectionWatch &) = delete;
    ConnectionWatch &operator=(const ConnectionWatch &) = delete;

    // add() when a connection opens, remove() before its socket is closed: the socket is only
    // shut down while it is known here, so a reused descriptor is never touched.
    Entry *add(int socket);
    void remove(Entry *entry);
    static void enter(Entry *entry, Phase phase);

private:
    void run();
    void check(std::chrono::steady_clock::time_point now);

    const std::chrono::milliseconds m_idleLimit;
    const std::chrono::milliseconds m_requestDeadline;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::unordered_set<Entry *> m_entries;
    std::thread m_thread;
};
