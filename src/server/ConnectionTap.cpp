#include "ConnectionTap.h"

#include "HttpReply.h"
#include "TappedSocket.h"

#include <QTcpSocket>

ConnectionTap::ConnectionTap(TappedSocket *socket, RequestFramer::Limits limits, const RequestLog &log)
    : QObject(socket)
    , m_socket(socket)
    , m_framer(limits)
    , m_log(log)
{
    connect(socket, &QTcpSocket::readyRead, this, &ConnectionTap::onReadyRead);
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleTimeoutMs);
    connect(&m_idle, &QTimer::timeout, this, &ConnectionTap::closeIdle);
    m_idle.start();
}

ConnectionTap *ConnectionTap::of(QTcpSocket *socket)
{
    return socket ? socket->findChild<ConnectionTap *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void ConnectionTap::onReadyRead()
{
    if (m_refused)
        return;
    m_idle.start();
    // Exactly the bytes Qt HttpServer is about to read.
    if (const auto refusal = m_framer.feed(m_socket->peek(m_socket->bytesAvailable()))) {
        refuse(refusal->status, refusal->method, refusal->target);
        return;
    }
    QMetaObject::invokeMethod(this, &ConnectionTap::checkParserStillListens, Qt::QueuedConnection);
}

void ConnectionTap::checkParserStillListens()
{
    // When its parser fails, Qt HttpServer drops every connection of the socket's signals and
    // leaves the connection open without an answer.
    if (m_refused || m_socket->state() != QAbstractSocket::ConnectedState || m_socket->readyReadHasListeners())
        return;
    // Nothing else will delete the socket now.
    connect(m_socket, &QTcpSocket::disconnected, m_socket, &QObject::deleteLater);
    refuse(400, {}, {});
}

void ConnectionTap::refuse(int status, const QByteArray &method, const QByteArray &target)
{
    m_refused = true;
    m_idle.start(); // a peer that never reads the answer is cut off in the end
    const QByteArray reason = HttpReply::reasonPhrase(status);
    m_socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason
                    + "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + QByteArray::number(reason.size())
                    + "\r\nConnection: close\r\n\r\n" + reason);
    m_socket->disconnectFromHost();
    QByteArray path = target;
    const qsizetype query = path.indexOf('?');
    if (query >= 0)
        path.truncate(query);
    m_log.record(method.isEmpty() ? QByteArrayLiteral("-") : method, path.isEmpty() ? QByteArrayLiteral("-") : path,
                 status, 0);
}

void ConnectionTap::closeIdle()
{
    m_socket->abort();
    m_socket->deleteLater();
}
