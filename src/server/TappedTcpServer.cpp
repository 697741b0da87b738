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
    new ConnectionTap(socket, m_limits, m_log);
    addPendingConnection(socket);
}
