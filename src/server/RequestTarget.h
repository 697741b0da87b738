// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// The request target of a request line, as the client sent it.
class RequestTarget
{
public:
    RequestTarget() = delete;

    // The encoded path of a target: an absolute form loses scheme, user information and host;
    // query and fragment go; any run of leading slashes becomes one ("//login" -> "/login").
    // The result is what is routed and what may be logged.
    static QByteArray routedPath(const QByteArray &target);
};
