// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <cstdio>
#include <ctime>

// Prints the monotonic clock (nanoseconds) once the first frame of the process has been painted
// and flushed, then quits. The first paint event of any widget marks the frame; its end is
// reached when the event loop turns again.
class FirstFrameProbe : public QObject
{
public:
    static long long monotonicNanoseconds()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    }

    // With QUIZMERE_PROBE_STEPS set, the clock at the end of a named step of the start-up is
    // written to standard error, so that both programs' steps can be set side by side.
    static void step(const char *name)
    {
        static const bool shown = qEnvironmentVariableIsSet("QUIZMERE_PROBE_STEPS");
        if (shown)
            std::fprintf(stderr, "%lld %s\n", monotonicNanoseconds(), name);
    }

    // With QUIZMERE_PROBE_LIBRARIES set, the shared libraries mapped at the first frame are
    // written to standard error, one a line, after their number.
    static void listLibraries()
    {
        if (!qEnvironmentVariableIsSet("QUIZMERE_PROBE_LIBRARIES"))
            return;
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.open(QIODevice::ReadOnly))
            return;
        QSet<QByteArray> libraries;
        for (const QByteArray &line : maps.readAll().split('\n')) {
            const qsizetype path = line.indexOf('/');
            if (path >= 0 && line.contains(".so"))
                libraries.insert(line.mid(path));
        }
        std::fprintf(stderr, "%lld libraries mapped\n", static_cast<long long>(libraries.size()));
        for (const QByteArray &library : std::as_const(libraries))
            std::fprintf(stderr, "%s\n", library.constData());
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, qApp, [] {
                std::printf("%lld\n", monotonicNanoseconds());
                std::fflush(stdout);
                listLibraries();
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};
