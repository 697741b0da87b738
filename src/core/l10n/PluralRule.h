// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <optional>

// The plural forms a language tells apart for a count, under the usual category names
// ("one", "other"). English and German say "1 run" but "0 runs", "2 runs", "21 runs";
// Japanese, Korean and Chinese have one form for every count.
enum class PluralCategory { One, Other };

class PluralRule
{
public:
    // The rule of the language of a locale name ("de", "zh_HK", "jp"); English for a language
    // without a catalogue, as its texts are then the English ones.
    static PluralRule forLocale(const QString &localeName);
    static PluralRule english();

    PluralCategory categoryOf(qint64 count) const;
    // The categories this language tells apart: each needs its own form in a catalogue.
    QList<PluralCategory> categories() const;

    static QString nameOf(PluralCategory category);
    static std::optional<PluralCategory> categoryNamed(const QString &name);

private:
    enum class Kind { OneOther, OtherOnly };
    explicit PluralRule(Kind kind)
        : m_kind(kind)
    {
    }
    Kind m_kind;
};
