// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/l10n/AppLocale.h"

#include "core/l10n/LocaleName.h"

#include <QLocale>

// Holds a language and country pair and can read it from a platform tag. The constructor keeps the
// codes as given, while fromTag lowers the language and raises the country; since comparison is
// exact, case matters to callers that build a locale directly.
AppLocale::AppLocale(const QString &languageCode, const QString &countryCode)
    : m_languageCode(languageCode)
    , m_countryCode(countryCode)
{
}

AppLocale AppLocale::fromTag(const QString &tag)
{
    // Both separators become one; a regular expression here would be compiled at every start.
    const QStringList parts = tag.trimmed().replace(QLatin1Char('_'), QLatin1Char('-')).split(QLatin1Char('-'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};

    const QString language = parts.first().toLower();
    QString script;
    QString country;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        // Two letters, or three characters starting with a digit: "TW" and "419" both count as a
        // region.
        const bool isRegion = (part.size() == 2 && part.at(0).isLetter() && part.at(1).isLetter())
            || (part.size() == 3 && part.at(0).isDigit());
        // A script counts only before the region, so "zh-Hant-TW" gives Hant, then TW.
        if (part.size() == 4 && script.isEmpty() && country.isEmpty()) {
            script = part;
        } else if (isRegion && country.isEmpty()) {
            country = part.toUpper();
        } else {
            break; // variants and extensions play no part in the choice
        }
    }

    if (country.isEmpty() && !script.isEmpty()) {
        const QLocale likely(language + QLatin1Char('-') + script);
        // QLocale falls back to another locale for a tag it does not know; this check keeps that
        // one's territory from being used.
        if (QLocale::languageToCode(likely.language()) == language)
            country = QLocale::territoryToCode(likely.territory());
    }
    return AppLocale(language, country);
}

QString AppLocale::name() const
{
    return LocaleName::fromParts(m_languageCode, m_countryCode);
}
