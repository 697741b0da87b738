/*
 * Asks Qt's signal metadata whether any slot is still connected to the socket's readyRead.
 */
#include "TappedSocket.h"

#include <QMetaMethod>

bool TappedSocket::readyReadHasListeners() const
{
    static const QMetaMethod readyRead = QMetaMethod::fromSignal(&QTcpSocket::readyRead);
    return isSignalConnected(readyRead);
}
