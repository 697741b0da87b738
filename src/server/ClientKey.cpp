// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClientKey.h"

// Reduces an address to the text it is counted under; the text overload parses first and passes
// real addresses here, where IPv4 is tried before IPv6 so that mapped addresses lose their IPv6
// form.
QString ClientKey::of(const QHostAddress &address)
{
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    if (isIpv4)
        return QHostAddress(ipv4).toString();
    if (address.protocol() != QAbstractSocket::IPv6Protocol)
        return address.toString();
    Q_IPV6ADDR bytes = address.toIPv6Address();
    // Clears the lower 64 bits: 2001:db8:1:2:3:4:5:6 becomes 2001:db8:1:2::/64.
    for (int i = 8; i < 16; ++i)
        bytes[i] = 0;
    return QHostAddress(bytes).toString() + QStringLiteral("/64");
}

QString ClientKey::of(const QString &address)
{
    const QHostAddress parsed(address);
    return parsed.isNull() ? address : of(parsed);
}
