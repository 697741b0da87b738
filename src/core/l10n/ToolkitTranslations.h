// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Qt's own translations (the texts of standard buttons, file dialogs and the like) for the
// program's locale names. The files are qtbase_<language>.qm in Qt's translations directory.
class ToolkitTranslations
{
public:
    // The Qt language for a locale name: "de" -> "de", "jp" -> "ja", "kr" -> "ko",
    // "zh_CN" -> "zh_CN", "zh_HK" and "zh_TW" -> "zh_TW"; empty for English and for names
    // without a catalogue (the toolkit's built-in English then applies).
    static QString qtLanguageFor(const QString &localeName);

    // Replaces the translator installed by the previous call with the one for `localeName`.
    // Returns false when Qt has no translation for it (English needs none) or the file could
    // not be loaded; the toolkit then shows its English texts.
    static bool install(const QString &localeName);

    // The Qt language of the translator installed now, empty when none.
    static QString installedLanguage();
};
