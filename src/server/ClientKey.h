// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHostAddress>
#include <QString>

// The name under which a client is counted by every limit: an IPv4 address as itself (also
// when it arrives mapped into IPv6), an IPv6 address by its /64 network ("2001:db8:1:2::/64"),
// since one subscriber usually holds a whole /64 and could otherwise take a fresh address for
// each try. Text that is no address is kept as it is.
class ClientKey
{
public:
    ClientKey() = delete;

    static QString of(const QHostAddress &address);
    static QString of(const QString &address);
};
