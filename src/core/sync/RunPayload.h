// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/ExamHistory.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A run as it travels: its history row (every column but the local id, the stored copy and the
// settings included), the computer it was saved on and when. Its version is a digest of these
// bytes, so the same row sent twice is the same version and two different rows never are.
class RunPayload
{
public:
    ExamHistory row;
    QString computer;
    qint64 savedAt = 0; // ms since the epoch

    QByteArray encode() const;
    // Nothing when the text is not a run of this form.
    static std::optional<RunPayload> decode(const QByteArray &data);

    static QString versionOf(const QByteArray &data);
    // The version of a deletion: unique to this deletion of this run.
    static QString deletionVersion(const QString &code);
};
