// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccountLimits.h"

#include "AccountStore.h"

namespace {

// Checks texts against the account limits and words the reason when one does not fit. Lengths are
// counted in code points: of a surrogate pair only the low half counts, and a lone surrogate
// counts as one. Both public functions go through refusal, where no value means accepted.
qsizetype codePoints(const QString &text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()))
            ++count;
    }
    return count;
}

std::optional<QString> refusal(const QString &what, const QString &text, int limit)
{
    // PostgreSQL's text types cannot hold NUL.
    if (text.contains(QChar(0)))
        return QStringLiteral("the %1 holds a NUL character").arg(what);
    if (codePoints(text) > limit)
        return QStringLiteral("the %1 is longer than %2 characters").arg(what).arg(limit);
    return std::nullopt;
}

} // namespace

std::optional<QString> AccountLimits::emailRefusal(const QString &email)
{
    if (auto refused = refusal(QStringLiteral("address"), email, emailChars))
        return refused;
    // Lower case can be longer: U+0130 becomes two code points.
    return refusal(QStringLiteral("address in lower case"), AccountStore::keyOf(email), emailChars);
}

std::optional<QString> AccountLimits::nameRefusal(const QString &name)
{
    return refusal(QStringLiteral("name"), name, nameChars);
}
