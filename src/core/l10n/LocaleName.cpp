// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/l10n/LocaleName.h"

namespace {

// Builds, normalizes and splits locale names as plain text, without checking that the codes exist.
// Both canonicalize and languagePart split at the first separator found here, and verified tries
// their results after the name itself.
qsizetype firstSeparator(const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name.at(i) == QLatin1Char('-') || name.at(i) == QLatin1Char('_'))
            return i;
    }
    return -1;
}

} // namespace

QString LocaleName::fromParts(const QString &language, const QString &country)
{
    if (country.isEmpty())
        return language;
    return language + QLatin1Char('_') + country;
}

QString LocaleName::canonicalize(const QString &name)
{
    if (name.size() < 5)
        return name;
    const qsizetype separator = firstSeparator(name);
    if (separator < 0)
        return name;
    QString rest = name.mid(separator + 1);
    // Only the first separator is replaced and the rest is measured as a whole: "zh-hant-tw"
    // leaves "hant-tw", seven characters, and becomes "zh_hant-tw".
    if (rest.size() < 4)
        rest = rest.toUpper();
    return name.left(separator) + QLatin1Char('_') + rest;
}

QString LocaleName::languagePart(const QString &name)
{
    const qsizetype separator = firstSeparator(name);
    return (separator < 0 ? name : name.left(separator)).toLower();
}

std::optional<QString> LocaleName::verified(const QString &name,
                                            const std::function<bool(const QString &)> &exists)
{
    // Goes from the most to the least specific form: "de-at" is tried as "de-at", "de_AT", then
    // "de". Forms may coincide, so `exists` can be asked about the same name more than once.
    for (const QString &candidate : {name, canonicalize(name), languagePart(name)}) {
        if (exists(candidate))
            return candidate;
    }
    return std::nullopt;
}
