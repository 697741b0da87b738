// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/l10n/AppLocalizationDelegate.h"

#include "core/l10n/S.h"

#include <QLocale>

// Chooses one of a fixed list of locales for the platform's languages and loads its texts.
// loadPlatformLocale runs the whole chain: system tags, parsed by AppLocale::fromTag, matched by
// resolve, then passed to S::load. The order of the list settles which entry wins for a language
// and which is the fallback, so moving an entry changes the outcome.
const QList<AppLocale> &AppLocalizationDelegate::supportedLocales()
{
    static const QList<AppLocale> locales = {
        AppLocale(QStringLiteral("en")),
        AppLocale(QStringLiteral("de")),
        AppLocale(QStringLiteral("jp")),
        AppLocale(QStringLiteral("kr")),
        AppLocale(QStringLiteral("zh"), QStringLiteral("CN")),
        AppLocale(QStringLiteral("zh"), QStringLiteral("HK")),
        AppLocale(QStringLiteral("zh"), QStringLiteral("TW")),
    };
    return locales;
}

// Compares the code as it stands: "ja" is not supported here, since only resolve maps it to "jp".
bool AppLocalizationDelegate::isSupported(const AppLocale &locale) const
{
    for (const AppLocale &supported : supportedLocales()) {
        if (supported.languageCode() == locale.languageCode())
            return true;
    }
    return false;
}

const S &AppLocalizationDelegate::load(const AppLocale &locale) const
{
    return S::load(locale.languageCode(), locale.countryCode());
}

bool AppLocalizationDelegate::shouldReload(const AppLocalizationDelegate &) const
{
    return false;
}

namespace {

// The Japanese and Korean catalogues are named jp and kr; platforms name the languages ja and ko.
AppLocale asCatalogueLanguage(const AppLocale &locale)
{
    // The country is kept, so "ja-JP" becomes jp with JP; no entry equals that, and the language
    // pass in resolve finds jp.
    if (locale.languageCode() == QLatin1String("ja"))
        return AppLocale(QStringLiteral("jp"), locale.countryCode());
    if (locale.languageCode() == QLatin1String("ko"))
        return AppLocale(QStringLiteral("kr"), locale.countryCode());
    return locale;
}

} // namespace

AppLocale AppLocalizationDelegate::resolve(const QList<AppLocale> &preferred)
{
    const QList<AppLocale> &supported = supportedLocales();
    // Both passes run for one preference before the next is tried: with "de-AT" before "en", de
    // wins by language although en would match exactly.
    for (const AppLocale &platformLocale : preferred) {
        const AppLocale wanted = asCatalogueLanguage(platformLocale);
        for (const AppLocale &entry : supported) {
            if (entry == wanted)
                return entry;
        }
        // The first entry of the language wins, so zh_CN must stay ahead of zh_HK and zh_TW to
        // serve Chinese with an unlisted country.
        for (const AppLocale &entry : supported) {
            if (entry.languageCode() == wanted.languageCode())
                return entry;
        }
    }
    // Also reached when no preferences are given.
    return supported.first();
}

AppLocale AppLocalizationDelegate::resolve(const QStringList &preferredTags)
{
    QList<AppLocale> preferred;
    for (const QString &tag : preferredTags)
        preferred.append(AppLocale::fromTag(tag));
    return resolve(preferred);
}

QStringList AppLocalizationDelegate::platformPreferredTags()
{
    return QLocale::system().uiLanguages();
}

const S &AppLocalizationDelegate::loadPlatformLocale() const
{
    return load(resolve(platformPreferredTags()));
}
