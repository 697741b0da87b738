// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A locale as the program passes it around: a language code and an optional country code,
// kept as written ("jp" and "kr" are not ISO codes but are the program's own).
class AppLocale
{
public:
    AppLocale() = default;
    AppLocale(const QString &languageCode, const QString &countryCode = {});

    // Reads a platform language tag: "de", "en-US", "zh_TW", "zh-Hant-TW". A script without a
    // country gets the country the script is usually written in ("zh-Hant" -> TW).
    static AppLocale fromTag(const QString &tag);

    const QString &languageCode() const { return m_languageCode; }
    const QString &countryCode() const { return m_countryCode; }
    // "zh_HK", or "de" when there is no country.
    QString name() const;

    bool operator==(const AppLocale &other) const = default;

private:
    QString m_languageCode;
    QString m_countryCode;
};
