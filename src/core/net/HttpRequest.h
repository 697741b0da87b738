// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// One request of HttpTransfer. The URL is sent as written: its path is neither normalised nor
// stripped of doubled slashes or dot segments; only characters that may not appear in a URL
// are percent-encoded.
struct HttpRequest
{
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    QByteArray method = "GET";
    QString url;
    Headers headers;
    QByteArray body;
};
