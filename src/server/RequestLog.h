// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// One line per request: method, path, status and time taken. It never sees a body, a cookie or
// a query, so no token, password or cookie value can reach it. A note is a line of its own about
// a request the server refused for what it could not read (an unreadable forwarding entry).
class RequestLog
{
public:
    using Sink = std::function<void(const QString &line)>;

    // Without a sink, lines go to standard error.
    explicit RequestLog(Sink sink = {});

    void record(const QByteArray &method, const QByteArray &path, int status, qint64 elapsedMicros) const;
    void note(const QString &line) const;

    // The path as it may be logged: printable ASCII only, percent-escaped otherwise, cut short.
    static QString printablePath(const QByteArray &path);

private:
    Sink m_sink;
};
