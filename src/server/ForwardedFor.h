// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHostAddress>

#include <optional>

// The client a reverse proxy names in X-Forwarded-For: the last entry of the last header, the
// one the nearest proxy wrote. An entry is an address in any of the forms proxies write:
// "192.0.2.7", "192.0.2.7:4444", "2001:db8::1", "[2001:db8::1]", "[2001:db8::1]:4444" (the port
// is dropped, as is an IPv6 scope id; an IPv4 address mapped into IPv6 is the IPv4 address).
class ForwardedFor
{
public:
    ForwardedFor() = delete;

    // The address of one entry; nothing when it is none of the forms above ("unknown", an
    // obfuscated name, a port out of range, an empty entry).
    static std::optional<QHostAddress> parseEntry(const QByteArray &entry);
    // The last entry of a header's value.
    static QByteArray lastEntry(const QByteArray &headerValue);
};
