#pragma once

#include <QTcpSocket>

// A connection socket that can tell whether anything still listens to its readyRead signal.
class TappedSocket : public QTcpSocket
{
    Q_OBJECT

public:
    using QTcpSocket::QTcpSocket;

    bool readyReadHasListeners() const;
};
