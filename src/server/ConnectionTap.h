#pragma once

#include "RequestFramer.h"
#include "RequestLog.h"

#include <QObject>
#include <QTimer>

class QTcpSocket;
class TappedSocket;

// Watches the bytes of one connection before Qt HttpServer reads them (its readyRead slot is
// connected first), through a RequestFramer. Refused requests are answered here, logged, and
// the connection is closed. It also covers two gaps of Qt HttpServer 6.4: a request its parser
// rejects is left unanswered with the connection open (here it gets a 400 and is closed), and
// an idle connection is never closed (here after idleTimeoutMs).
class ConnectionTap : public QObject
{
    Q_OBJECT

public:
    static constexpr int idleTimeoutMs = 60 * 1000;

    ConnectionTap(TappedSocket *socket, RequestFramer::Limits limits, const RequestLog &log);

    static ConnectionTap *of(QTcpSocket *socket);

    std::optional<QByteArray> takeTarget() { return m_framer.takeTarget(); }
    bool refused() const { return m_refused; }

private:
    void onReadyRead();
    void checkParserStillListens();
    void refuse(int status, const QByteArray &method, const QByteArray &target);
    void closeIdle();

    TappedSocket *m_socket;
    RequestFramer m_framer;
    RequestLog m_log;
    QTimer m_idle;
    bool m_refused = false;
};
