// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <optional>

// How locale names are built and compared: "de", "zh_HK", "en_US".
class LocaleName
{
public:
    // language + "_" + country when the country is not empty, else the language alone.
    static QString fromParts(const QString &language, const QString &country = {});

    // A name of five or more characters with a "-" or "_" becomes its part before the first
    // separator, "_", and the rest, the rest in upper case when shorter than four characters
    // ("zh-hk" -> "zh_HK", "zh-Hant" -> "zh_Hant"). Other names stay as they are.
    static QString canonicalize(const QString &name);

    // The part before the first separator, in lower case ("zh_HK" -> "zh", "DE" -> "de").
    static QString languagePart(const QString &name);

    // The first of `name`, its canonical form and its language part for which `exists`
    // holds, or nothing.
    static std::optional<QString> verified(const QString &name,
                                           const std::function<bool(const QString &)> &exists);
};
