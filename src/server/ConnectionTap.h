#pragma once

#include "RequestFramer.h"
#include "RequestLog.h"

#include <QObject>

class QTcpSocket;

// Watches the bytes of one connection before Qt HttpServer reads them (its readyRead slot is
// connected first), through a RequestFramer. Refused requests are answered here, logged, and
// the connection is closed.
class ConnectionTap : public QObject
{
    Q_OBJECT

public:
    ConnectionTap(QTcpSocket *socket, RequestFramer::Limits limits, const RequestLog &log);

    static ConnectionTap *of(QTcpSocket *socket);

    std::optional<QByteArray> takeTarget() { return m_framer.takeTarget(); }
    bool refused() const { return m_framer.refused(); }

private:
    void onReadyRead();

    QTcpSocket *m_socket;
    RequestFramer m_framer;
    RequestLog m_log;
};
