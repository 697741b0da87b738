#include "TappedTcpServer.h"

#include "ConnectionTap.h"

#include "TappedSocket.h"

TappedTcpServer::TappedTcpServer(RequestFramer::Limits limits, RequestLog log, QObject *parent)
    : QTcpServer(parent)
    , m_limits(limits)
    , m_log(std::move(log))
{
}

void TappedTcpServer::incomingConnection(qintptr socketDescriptor)
{
    auto *socket = new TappedSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    // Answers go out as soon as they are written: with Nagle's algorithm, a reply's last part
    // waits for the acknowledgement of its first, which the peer delays by up to 40 ms.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    new ConnectionTap(socket, m_limits, m_log);
    addPendingConnection(socket);
}
