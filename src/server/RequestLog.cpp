// SPDX-License-Identifier: GPL-3.0-or-later
#include "RequestLog.h"

#include <cstdio>

namespace {

// Turns each request into one line and hands it to the sink or standard error. Method and path are
// escaped first, so a client cannot break the line; note() writes its text as given, so its
// callers must escape.
constexpr qsizetype maxLoggedPathLength = 200;

} // namespace

RequestLog::RequestLog(Sink sink)
    : m_sink(std::move(sink))
{
}

void RequestLog::record(const QByteArray &method, const QByteArray &path, int status, qint64 elapsedMicros) const
{
    // One arg() call fills all places in a single pass, so a "%1" inside the path stays text. 1234
    // microseconds show as "1.2 ms".
    const QString line = QStringLiteral("%1 %2 %3 %4 ms")
                             .arg(printablePath(method.left(16)), printablePath(path), QString::number(status),
                                  QString::number(double(elapsedMicros) / 1000.0, 'f', 1));
    note(line);
}

void RequestLog::note(const QString &line) const
{
    if (m_sink)
        m_sink(line);
    else
        std::fprintf(stderr, "%s\n", qPrintable(line));
}

QString RequestLog::printablePath(const QByteArray &path)
{
    QString result;
    // Cut before escaping: the limit counts bytes received, and the result can be three times as
    // long.
    const QByteArray shown = path.left(maxLoggedPathLength);
    for (const char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte < 0x7f)
            result += QLatin1Char(c);
        else
            result += QStringLiteral("%%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    }
    if (path.size() > maxLoggedPathLength)
        result += QStringLiteral("...");
    return result;
}
