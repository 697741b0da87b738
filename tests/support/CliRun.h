// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A program (quizmere-cli, mostly) run to its end while this process's event loop goes on, so
// that a server inside the test process answers it meanwhile. exitCode is -1 when the program
// could not start, crashed, or still ran when the time allowed was over (it is killed then).
struct CliRun
{
    int exitCode = -1;
    QString out;
    QString err;

    // Runs program with arguments, `input` written to its standard input, which is then closed.
    static CliRun of(const QString &program, const QStringList &arguments, const QByteArray &input = {},
                     int timeoutMs = 120000);
};
