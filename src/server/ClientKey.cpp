// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClientKey.h"

namespace {

// An IPv4 address mapped into IPv6 as itself, without a scope id.
QHostAddress plain(const QHostAddress &address)
{
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    if (isIpv4)
        return QHostAddress(ipv4);
    QHostAddress result = address;
    result.setScopeId(QString());
    return result;
}

QString ipv6Network(const QHostAddress &address)
{
    // Bytes 8 to 15 are the lower half of the address: 2001:db8:1:2:3:4:5:6 becomes
    // 2001:db8:1:2::/64.
    Q_IPV6ADDR bytes = address.toIPv6Address();
    for (int i = 8; i < 16; ++i)
        bytes[i] = 0;
    return QHostAddress(bytes).toString() + QStringLiteral("/64");
}

} // namespace

QString ClientKey::of(const QHostAddress &address)
{
    const QHostAddress host = plain(address);
    // Mapped addresses have already become IPv4 in plain(), so they are not lumped together into
    // one /64.
    if (host.protocol() != QAbstractSocket::IPv6Protocol)
        return host.toString();
    return ipv6Network(host);
}

QString ClientKey::of(const QString &address)
{
    const QHostAddress parsed(address);
    return parsed.isNull() ? address : of(parsed);
}

QString ClientKey::addressOf(const QString &address)
{
    const QHostAddress parsed(address);
    return parsed.isNull() ? address : plain(parsed).toString();
}

QString ClientKey::networkOf(const QString &address)
{
    const QHostAddress parsed(address);
    if (parsed.isNull())
        return address;
    const QHostAddress host = plain(parsed);
    if (host.protocol() == QAbstractSocket::IPv4Protocol)
        return QHostAddress(host.toIPv4Address() & 0xffffff00u).toString() + QStringLiteral("/24");
    return ipv6Network(host);
}
