// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptedHttpEndpoint.h"

#include <QTcpSocket>

// Plays the server side of an HTTP exchange for the tests. Each connection's bytes pile up in a
// property on its socket until serve finds a whole request there; it then records the request and
// writes the answer set last. The answer can be changed between requests, and one is in place from
// construction on. Header names are looked up without regard to case, and the first match wins.
QByteArray ScriptedHttpEndpoint::Request::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// Tells a header that is absent from one that is present but empty, which header() returns alike.
bool ScriptedHttpEndpoint::Request::hasHeader(const QByteArray &name) const
{
    for (const auto &pair : headers) {
        if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

ScriptedHttpEndpoint::ScriptedHttpEndpoint()
{
    // Port 0 lets the system pick a free port, which baseUrl then reports.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    answer(200, "application/json", "{}");
}

QString ScriptedHttpEndpoint::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(port());
}

void ScriptedHttpEndpoint::answer(int status, const QByteArray &contentType, const QByteArray &body,
                                  const QList<QPair<QByteArray, QByteArray>> &extraHeaders)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + " Scripted\r\n";
    if (!contentType.isEmpty())
        head += "Content-Type: " + contentType + "\r\n";
    for (const auto &[name, value] : extraHeaders)
        head += name + ": " + value + "\r\n";
    // The length is counted from the body, so an answer built here is framed correctly; malformed
    // framing has to go through answerRaw.
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    answerRaw(head + body);
}

// Answers once the request's head and its declared body are in.
void ScriptedHttpEndpoint::serve(QTcpSocket *socket)
{
    // A request may arrive in several pieces, so what came earlier is put in front of the new
    // bytes.
    QByteArray received = socket->property("received").toByteArray() + socket->readAll();
    socket->setProperty("received", received);
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    Request request;
    const QList<QByteArray> lines = received.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        if (line.left(colon).trimmed().compare("content-length", Qt::CaseInsensitive) == 0)
            length = line.mid(colon + 1).trimmed().toLongLong();
    }
    // The 4 is the blank line's "\r\n\r\n". With headEnd 100 and a declared length of 20, serve
    // waits until 124 bytes are in.
    if (received.size() - headEnd - 4 < length)
        return;
    request.body = received.mid(headEnd + 4, length);
    m_requests.append(request);
    // Emptied so that further bytes on a held connection start a new request.
    socket->setProperty("received", QByteArray());
    socket->write(m_answer);
    // Qt sends what is still waiting to be written before it closes the socket.
    if (!m_hold)
        socket->disconnectFromHost();
}
