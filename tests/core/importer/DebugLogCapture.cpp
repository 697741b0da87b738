// SPDX-License-Identifier: GPL-3.0-or-later
#include "DebugLogCapture.h"

DebugLogCapture::DebugLogCapture()
{
    // The list must exist before the handler is installed, because a message may arrive from then
    // on.
    s_lines = new QStringList;
    s_previous = qInstallMessageHandler(&DebugLogCapture::handle);
}

DebugLogCapture::~DebugLogCapture()
{
    // The earlier handler goes back first, so that new messages no longer reach the list when it
    // is deleted.
    qInstallMessageHandler(s_previous);
    delete s_lines;
    s_lines = nullptr;
}

QStringList DebugLogCapture::lines() const
{
    return *s_lines;
}

QStringList DebugLogCapture::linesStartingWith(const QString &prefix) const
{
    QStringList matching;
    for (const QString &line : *s_lines) {
        if (line.startsWith(prefix))
            matching.append(line);
    }
    return matching;
}

void DebugLogCapture::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Debug lines are kept here and not passed on; other kinds go to the earlier handler.
    if (s_lines && type == QtDebugMsg)
        s_lines->append(message);
    else if (s_previous)
        s_previous(type, context, message);
}
