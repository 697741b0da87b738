// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/CliRun.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

// Runs a child process under a local event loop that its end, an error or the timeout quits; a
// failed start and a timeout both return the default CliRun, with exit code -1 and no output.
CliRun CliRun::of(const QString &program, const QStringList &arguments, const QByteArray &input, int timeoutMs)
{
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    process.closeWriteChannel();
    // If the process has already ended, its finished signal is past and exec() would sit until the
    // timeout.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}
