// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <memory>

class FileBody;

// One answer of the server: status, body and the headers beyond Content-Type/Content-Length.
class HttpReply
{
public:
    int status = 200;
    QByteArray contentType = "text/plain; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    // When set, the body comes from this file instead of `body` (Content-Length is its length).
    std::shared_ptr<FileBody> file;

    static HttpReply text(int status, const QByteArray &body);
    static HttpReply json(int status, const QByteArray &body);
    // A short plain-text error whose body is the reason phrase ("Unauthorized").
    static HttpReply error(int status);

    HttpReply &withHeader(const QByteArray &name, const QByteArray &value);

    // The whole HTTP/1.1 message of a body held in memory: status line, Content-Type, Content-Length, the other headers,
    // a blank line and the body, in one buffer so that it reaches the socket in one write.
    QByteArray message() const;

    static QByteArray reasonPhrase(int status);
};
