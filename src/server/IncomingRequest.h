// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// One complete request as the handlers see it: the routed path, never the raw target.
struct IncomingRequest
{
    QByteArray method;
    QByteArray path;   // encoded, without query or fragment, leading slashes made one
    QByteArray body;
    QByteArray cookie; // the Cookie header, or empty
    QString client;    // the client's IP address as text (behind a trusted proxy, the one it names)
    // The headers of conditional and partial downloads, as sent (empty when absent).
    QByteArray ifNoneMatch;
    QByteArray ifModifiedSince;
    QByteArray range;
    QByteArray ifRange;
};
