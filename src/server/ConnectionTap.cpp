#include "ConnectionTap.h"

#include "HttpReply.h"

#include <QTcpSocket>

ConnectionTap::ConnectionTap(QTcpSocket *socket, RequestFramer::Limits limits, const RequestLog &log)
    : QObject(socket)
    , m_socket(socket)
    , m_framer(limits)
    , m_log(log)
{
    connect(socket, &QTcpSocket::readyRead, this, &ConnectionTap::onReadyRead);
}

ConnectionTap *ConnectionTap::of(QTcpSocket *socket)
{
    return socket ? socket->findChild<ConnectionTap *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void ConnectionTap::onReadyRead()
{
    if (m_framer.refused())
        return;
    // Exactly the bytes Qt HttpServer is about to read.
    const auto refusal = m_framer.feed(m_socket->peek(m_socket->bytesAvailable()));
    if (!refusal)
        return;
    const QByteArray reason = HttpReply::reasonPhrase(refusal->status);
    m_socket->write("HTTP/1.1 " + QByteArray::number(refusal->status) + ' ' + reason
                    + "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: "
                    + QByteArray::number(reason.size()) + "\r\nConnection: close\r\n\r\n" + reason);
    m_socket->disconnectFromHost();
    QByteArray path = refusal->target;
    const qsizetype query = path.indexOf('?');
    if (query >= 0)
        path.truncate(query);
    m_log.record(refusal->method.isEmpty() ? QByteArrayLiteral("-") : refusal->method,
                 path.isEmpty() ? QByteArrayLiteral("-") : path, refusal->status, 0);
}
