// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

extern char **environ;

// Whole processes timed from the outside: wall time and peak resident memory.
namespace BenchProcess {

struct Run
{
    bool ok = false;
    double seconds = 1e9;
    double peakMB = 0;
};

// Runs a program with its output to a file and gives its wall time and peak resident memory.
// The peak comes from GNU time: a child spawned straight from this large process would report
// this process's memory too (the high-water mark survives exec).
inline Run runOnce(const QStringList &command, const QString &outputPath, const QString &usagePath)
{
    std::vector<QByteArray> args{"/usr/bin/time", "-f", "%M", "-o", usagePath.toLocal8Bit()};
    for (const QString &arg : command)
        args.push_back(arg.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    timespec start{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid = 0;
    Run run;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid) {
            clock_gettime(CLOCK_MONOTONIC, &end);
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            run.seconds = double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) / 1e9;
            QFile usage(usagePath);
            run.peakMB = usage.open(QIODevice::ReadOnly) ? usage.readAll().trimmed().toDouble() / 1024.0 : 0;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// The shortest wall time and the highest peak of `rounds` runs; not ok as soon as one fails.
inline Run bestRun(int rounds, const QStringList &command, const QString &outputPath)
{
    Run best;
    for (int i = 0; i < rounds; ++i) {
        const Run run = runOnce(command, outputPath, outputPath + QStringLiteral(".usage"));
        if (!run.ok)
            return run;
        best.ok = true;
        best.seconds = std::min(best.seconds, run.seconds);
        best.peakMB = std::max(best.peakMB, run.peakMB);
    }
    return best;
}

} // namespace BenchProcess
