// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// What became of a request of HttpTransfer.
struct HttpReply
{
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    // 0 when no complete answer arrived; error then says why.
    int status = 0;
    // The headers of the final answer, in the order received, one entry per header line.
    Headers headers;
    // The body, unless a body sink took it.
    QByteArray body;
    // Empty when a complete answer arrived (whatever its status). A few words, never a header
    // or body value.
    QString error;

    bool answered() const { return error.isEmpty(); }
    bool succeeded() const { return answered() && status >= 200 && status <= 299; }
    // The first value of a header, its name in any case; empty when absent.
    QByteArray header(const QByteArray &name) const;
};
