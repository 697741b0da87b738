// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/l10n/AppLocale.h"

#include <QList>
#include <QStringList>

class S;

// Chooses the language at start and loads its texts before the first screen is built.
class AppLocalizationDelegate
{
public:
    // en, de, jp, kr, zh_CN, zh_HK, zh_TW, in this order; en is the fallback.
    static const QList<AppLocale> &supportedLocales();

    // True when the language code is that of a supported entry; the country is not compared.
    bool isSupported(const AppLocale &locale) const;
    const S &load(const AppLocale &locale) const;
    bool shouldReload(const AppLocalizationDelegate &old) const;

    // The supported entry for the platform's preferred languages, taken in their order: for
    // each, an entry with the same language and country, else the first entry with the same
    // language. The languages ja and ko are read as jp and kr. None matching gives the first
    // entry, en. Chinese of Singapore gives zh_CN.
    static AppLocale resolve(const QList<AppLocale> &preferred);
    static AppLocale resolve(const QStringList &preferredTags);

    // The platform's preferred UI languages, most preferred first.
    static QStringList platformPreferredTags();

    // resolve() on the platform's languages, then load(): what the program does at start.
    const S &loadPlatformLocale() const;
};
