// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHostAddress>
#include <QString>

// The names under which a client is counted by the limits. of(): an IPv4 address as itself
// (also when it arrives mapped into IPv6), an IPv6 address by its /64 network
// ("2001:db8:1:2::/64"), since one subscriber usually holds a whole /64 and could otherwise take
// a fresh address for each try. addressOf(): the exact address, for limits that must not let
// one host hold back its neighbours. networkOf(): the network an address shares with its
// neighbours, an IPv6 /64 or an IPv4 /24. Scope ids are dropped; text that is no address is
// kept as it is.
class ClientKey
{
public:
    ClientKey() = delete;

    static QString of(const QHostAddress &address);
    static QString of(const QString &address);
    static QString addressOf(const QString &address);
    static QString networkOf(const QString &address);
};
