// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Small helpers shared by several features. Each group is defined in the source file of the
// feature that owns it (CommonToken.cpp, CommonAccount.cpp, CommonRun.cpp, CommonFormat.cpp).
class Common
{
public:
    Common() = delete;

    // The account token: the token key is set, then the text is encrypted (AXO text form).
    static QString EncodeToken(const QString &text);

    // Account field checks.
    static bool CkEmail(const QString &email);
    static bool CkPwd(const QString &password);

    // The shown label of the choice at position index (from 0): A to Z, then AA, AB, ...
    static QString getAlphabetBySort(int index);

    // hh:mm:ss, each part at least two digits (hours unlimited).
    static QString ConstructTime(qint64 seconds);
    static QString _formatTime(qint64 number);

    // A local date from milliseconds since the epoch, in the history screen's English form.
    static QString formatDatetimeEn(qint64 milliseconds);
    static QString _formatEnMonth(int month);
};
