// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/net/HttpReply.h"

// Searches in order of arrival, so the first of several equal names wins; read `headers` for
// repeated ones.
QByteArray HttpReply::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}
