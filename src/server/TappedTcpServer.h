#pragma once

#include "RequestFramer.h"
#include "RequestLog.h"

#include <QTcpServer>

// A TCP server whose every connection carries a ConnectionTap.
class TappedTcpServer : public QTcpServer
{
    Q_OBJECT

public:
    TappedTcpServer(RequestFramer::Limits limits, RequestLog log, QObject *parent = nullptr);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    RequestFramer::Limits m_limits;
    RequestLog m_log;
};
