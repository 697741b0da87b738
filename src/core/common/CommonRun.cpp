// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/Common.h"

QString Common::getAlphabetBySort(int index)
{
    if (index < 0)
        return QString();
    // Spreadsheet-style labels: A..Z, then AA..AZ, BA.., so a long choice list keeps distinct labels.
    QString label;
    qint64 n = qint64(index) + 1;
    while (n > 0) {
        const int digit = int((n - 1) % 26);
        label.prepend(QChar(u'A' + digit));
        n = (n - 1) / 26;
    }
    return label;
}
