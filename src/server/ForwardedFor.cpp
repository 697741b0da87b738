// SPDX-License-Identifier: GPL-3.0-or-later
#include "ForwardedFor.h"

namespace {

// Reads client addresses out of forwarding header text. lastEntry() cuts the final entry from a
// header value, and parseEntry() tells the written forms apart by brackets and colons, then leaves
// the parsing to address(), which yields a plain IPv4 address or an IPv6 address without scope id.
bool isPort(const QByteArray &text)
{
    // Five digits at most also keep toInt() below from overflowing.
    if (text.isEmpty() || text.size() > 5)
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return text.toInt() <= 65535;
}

std::optional<QHostAddress> address(const QByteArray &text, bool ipv6Only)
{
    if (text.isEmpty())
        return std::nullopt;
    QHostAddress parsed;
    if (!parsed.setAddress(QString::fromLatin1(text)))
        return std::nullopt;
    if (ipv6Only && parsed.protocol() != QAbstractSocket::IPv6Protocol)
        return std::nullopt;
    bool isIpv4 = false;
    const quint32 ipv4 = parsed.toIPv4Address(&isIpv4);
    if (isIpv4)
        return QHostAddress(ipv4);
    parsed.setScopeId(QString());
    return parsed;
}

} // namespace

std::optional<QHostAddress> ForwardedFor::parseEntry(const QByteArray &entry)
{
    const QByteArray text = entry.trimmed();
    if (text.startsWith('[')) {
        const qsizetype close = text.indexOf(']');
        if (close < 0)
            return std::nullopt;
        const QByteArray rest = text.mid(close + 1);
        // After the bracket there may be nothing or a colon with a valid port.
        if (!rest.isEmpty() && !(rest.startsWith(':') && isPort(rest.mid(1))))
            return std::nullopt;
        return address(text.mid(1, close - 1), true);
    }
    // One colon: an IPv4 address with its port. More: an IPv6 address without brackets.
    if (text.count(':') == 1) {
        const qsizetype colon = text.indexOf(':');
        if (!isPort(text.mid(colon + 1)))
            return std::nullopt;
        const auto host = address(text.left(colon), false);
        if (!host || host->protocol() != QAbstractSocket::IPv4Protocol)
            return std::nullopt;
        return host;
    }
    return address(text, false);
}

QByteArray ForwardedFor::lastEntry(const QByteArray &headerValue)
{
    // Without a comma lastIndexOf() gives -1, so the whole value is taken.
    return headerValue.mid(headerValue.lastIndexOf(',') + 1).trimmed();
}
