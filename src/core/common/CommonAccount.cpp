// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/Common.h"

#include <QRegularExpression>

// \w is spelled out as ASCII letters, digits and underscore, and the match must cover the whole
// text (\A ... \z), so neither non-ASCII letters nor a trailing line break slip through.
bool Common::CkEmail(const QString &email)
{
    if (email.isEmpty())
        return false;
    static const QRegularExpression pattern(QStringLiteral(
        "\\A[A-Za-z0-9_]+([-+.][A-Za-z0-9_]+)*@[A-Za-z0-9_]+([-.][A-Za-z0-9_]+)*\\.[A-Za-z0-9_]+([-.][A-Za-z0-9_]+)*\\z"));
    return pattern.match(email).hasMatch();
}

bool Common::CkPwd(const QString &password)
{
    if (password.size() < 8 || password.size() > 16)
        return false;
    bool hasLetter = false;
    bool hasDigit = false;
    for (const QChar c : password) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z'))
            hasLetter = true;
        else if (u >= u'0' && u <= u'9')
            hasDigit = true;
        else
            return false;
    }
    return hasLetter && hasDigit;
}
