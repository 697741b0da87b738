// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConnectionWatch.h"

#include <algorithm>

#include <sys/socket.h>

using Clock = std::chrono::steady_clock;

// A thread of its own wakes periodically and shuts down sockets whose current phase has lasted too
// long. add() and remove() change the set of entries under the mutex that the thread holds while
// checking; enter() restarts an entry's clock through atomics alone. The thread starts in the
// constructor, so m_thread must stay the last member declared: all that run() uses is then ready.
ConnectionWatch::ConnectionWatch(std::chrono::milliseconds idleLimit, std::chrono::milliseconds requestDeadline)
    : m_idleLimit(idleLimit)
    , m_requestDeadline(requestDeadline)
    , m_thread([this] { run(); })
{
}

ConnectionWatch::~ConnectionWatch()
{
    {
        // Set under the mutex, so the change cannot fall between run()'s test of the flag and its
        // wait, where the wake-up would be lost.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
    for (Entry *entry : m_entries)
        delete entry;
}

ConnectionWatch::Entry *ConnectionWatch::add(int socket)
{
    auto *entry = new Entry;
    entry->socket = socket;
    entry->since = Clock::now().time_since_epoch().count();
    std::lock_guard lock(m_mutex);
    m_entries.insert(entry);
    return entry;
}

void ConnectionWatch::remove(Entry *entry)
{
    {
        // Waits for a running check() to end; afterwards the thread cannot reach the entry, so it
        // can be deleted outside the lock.
        std::lock_guard lock(m_mutex);
        m_entries.erase(entry);
    }
    delete entry;
}

void ConnectionWatch::enter(Entry *entry, Phase phase)
{
    if (!entry)
        return;
    // Time before phase: with limits of 60 s idle and 10 s per request, the reverse order could
    // show check() a new Receiving phase with a 30 s old start.
    entry->since = Clock::now().time_since_epoch().count();
    entry->phase = phase;
}

void ConnectionWatch::run()
{
    // Often enough that a limit is kept within a quarter of the shorter one.
    const auto period = std::clamp(std::min(m_idleLimit, m_requestDeadline) / 4, std::chrono::milliseconds(20),
                                   std::chrono::milliseconds(1000));
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        m_wake.wait_for(lock, period);
        if (!m_stopping)
            check(Clock::now());
    }
}

void ConnectionWatch::check(Clock::time_point now)
{
    for (Entry *entry : m_entries) {
        const Phase phase = entry->phase;
        if (phase == Phase::Answering || entry->timedOut)
            continue;
        const auto elapsed = now - Clock::time_point(Clock::duration(entry->since.load()));
        const bool over = phase == Phase::Idle ? elapsed > m_idleLimit : elapsed > m_requestDeadline;
        if (!over)
            continue;
        // Set before the shutdown, so the thread that sees the connection end finds the reason
        // already there.
        entry->timedOut = true;
        // The HTTP layer sees the connection end and closes it on its own thread.
        ::shutdown(entry->socket, SHUT_RDWR);
    }
}
