// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/l10n/PluralRule.h"

#include "core/l10n/LocaleName.h"

#include <QStringList>

// Maps a locale name to one of two ways of counting, and a count to its plural form. forLocale()
// goes by the language part alone, so "zh_HK" and "zh_TW" share a rule, and a language outside the
// list counts like English. nameOf() and categoryNamed() convert between the categories and their
// names in a catalogue.
PluralRule PluralRule::forLocale(const QString &localeName)
{
    // The catalogues name Japanese and Korean "jp" and "kr"; the platform says "ja" and "ko".
    static const QStringList oneFormForEveryCount{QStringLiteral("ja"), QStringLiteral("jp"), QStringLiteral("ko"),
                                                  QStringLiteral("kr"), QStringLiteral("zh")};
    return PluralRule(oneFormForEveryCount.contains(LocaleName::languagePart(localeName)) ? Kind::OtherOnly
                                                                                        : Kind::OneOther);
}

PluralRule PluralRule::english()
{
    return PluralRule(Kind::OneOther);
}

PluralCategory PluralRule::categoryOf(qint64 count) const
{
    // Only the exact number 1 is One: 0, -1 and 21 are Other.
    if (m_kind == Kind::OneOther && count == 1)
        return PluralCategory::One;
    return PluralCategory::Other;
}

QList<PluralCategory> PluralRule::categories() const
{
    if (m_kind == Kind::OneOther)
        return {PluralCategory::One, PluralCategory::Other};
    return {PluralCategory::Other};
}

QString PluralRule::nameOf(PluralCategory category)
{
    return category == PluralCategory::One ? QStringLiteral("one") : QStringLiteral("other");
}

std::optional<PluralCategory> PluralRule::categoryNamed(const QString &name)
{
    if (name == QLatin1String("one"))
        return PluralCategory::One;
    if (name == QLatin1String("other"))
        return PluralCategory::Other;
    // Names are compared as written, so "One" and "few" both give nothing.
    return std::nullopt;
}
