// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliOutput.h"

#include <cstdio>
#include <unistd.h>

// Writes text as UTF-8 bytes straight to the C streams and flushes after each call, so a prompt or
// progress text without a newline shows at once.
void CliOutput::out(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void CliOutput::err(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

bool CliOutput::isTerminal()
{
    return ::isatty(STDOUT_FILENO) == 1;
}
