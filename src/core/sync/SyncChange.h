// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One change of an account's runs as the sync protocol carries it: the run's code, its version,
// the account's sequence number of the change, whether it is a deletion, and the run's data.
// The server stores and pages it; the client pulls and applies it.
struct SyncChange
{
    QString code;
    QString version;
    qint64 seq = 0;
    bool deleted = false;
    QByteArray data;
};
