// SPDX-License-Identifier: GPL-3.0-or-later
// From process start to the first frame painted: the program's start-up up to the splash screen
// (bench_splash_probe) beside a minimal Qt Widgets window (bench_minimal_window), alternately in
// the same run. Each start is timed from just before the process is started to the clock the
// process prints once its first frame is painted.
//   bench_startup [ROUNDS]   (default 15; the median and the best are shown)
// Without a display the offscreen platform is used for both.
#include "BenchTiming.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Milliseconds to the first frame, or a negative value when the process failed.
double timeToFirstFrame(const QString &program, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    const long long started = monotonicNanoseconds();
    process.start(program, {});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return -1;
    bool ok = false;
    const long long painted = process.readAllStandardOutput().trimmed().toLongLong(&ok);
    return ok ? (painted - started) / 1e6 : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 15;
    if (rounds <= 0) {
        std::fprintf(stderr, "usage: bench_startup [ROUNDS]\n");
        return 2;
    }
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUIZMERE_DATA_DIR"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("QUIZMERE_CONFIG"), home.filePath(QStringLiteral("quizmere.conf")));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    if (!environment.contains(QStringLiteral("DISPLAY")) && !environment.contains(QStringLiteral("WAYLAND_DISPLAY")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    const QString splash = QStringLiteral(BENCH_DIR "/bench_splash_probe");
    const QString minimal = QStringLiteral(BENCH_DIR "/bench_minimal_window");
    // One start of each first, so both find the libraries in the page cache.
    timeToFirstFrame(splash, environment);
    timeToFirstFrame(minimal, environment);
    std::vector<double> ours;
    std::vector<double> reference;
    for (int i = 0; i < rounds; ++i) {
        const double a = timeToFirstFrame(splash, environment);
        const double b = timeToFirstFrame(minimal, environment);
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "bench_startup: a probe failed\n");
            return 1;
        }
        ours.push_back(a);
        reference.push_back(b);
    }
    std::printf("process start to first frame, %d rounds (platform %s)\n", rounds,
                qPrintable(environment.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("default"))));
    std::printf("splash screen:  median %7.1f ms, best %7.1f ms\n", BenchTiming::median(ours), *std::min_element(ours.begin(), ours.end()));
    std::printf("minimal window: median %7.1f ms, best %7.1f ms\n", BenchTiming::median(reference),
                *std::min_element(reference.begin(), reference.end()));
    std::printf("ratio of medians: %.2f (target: at most 1.3)\n", BenchTiming::median(ours) / BenchTiming::median(reference));
    return 0;
}
