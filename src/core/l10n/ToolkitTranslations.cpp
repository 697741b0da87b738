// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/l10n/ToolkitTranslations.h"

#include "core/l10n/LocaleName.h"
#include "core/l10n/MessagesAll.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

// The one toolkit translator in place and the language it was loaded for; install() and
// removeInstalled() keep the two in step. The translator is a child of the application, so
// QPointer turns null when the application deletes it, while language keeps its old value.
struct Installed
{
    QPointer<QTranslator> translator;
    QString language;
};

Installed &installed()
{
    static Installed state;
    return state;
}

void removeInstalled()
{
    Installed &state = installed();
    if (state.translator) {
        QCoreApplication::removeTranslator(state.translator);
        delete state.translator;
    }
    state.translator = nullptr;
    state.language.clear();
}

} // namespace

// Maps a locale to the suffix of a qtbase_ file, or to an empty string when no case matches.
QString ToolkitTranslations::qtLanguageFor(const QString &localeName)
{
    // The same search as the message lookup: the name, its canonical form, its language part.
    const auto catalogue = LocaleName::verified(localeName, [](const QString &name) {
        return MessagesAll::localeNames().contains(name);
    });
    if (!catalogue)
        return {};
    if (*catalogue == QLatin1String("de"))
        return QStringLiteral("de");
    // Catalogue names differ from Qt's language codes here: "jp" loads qtbase_ja, "kr" loads
    // qtbase_ko.
    if (*catalogue == QLatin1String("jp"))
        return QStringLiteral("ja");
    if (*catalogue == QLatin1String("kr"))
        return QStringLiteral("ko");
    if (*catalogue == QLatin1String("zh_CN"))
        return QStringLiteral("zh_CN");
    // Both traditional Chinese catalogues share qtbase_zh_TW.
    if (*catalogue == QLatin1String("zh_HK") || *catalogue == QLatin1String("zh_TW"))
        return QStringLiteral("zh_TW");
    return {};
}

bool ToolkitTranslations::install(const QString &localeName)
{
    const QString language = qtLanguageFor(localeName);
    // A repeated call ends here, but a translator that died with its application is loaded again
    // even though the language matches.
    if (language == installed().language && (language.isEmpty() || installed().translator))
        return !language.isEmpty();

    // Removal comes before loading, so a failed load leaves the state empty and the next call
    // tries again.
    removeInstalled();
    if (language.isEmpty() || !QCoreApplication::instance())
        return false;

    auto *translator = new QTranslator(QCoreApplication::instance());
    const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_") + language, directory)) {
        qDebug().noquote() << "Qt translation not found: qtbase_" + language << "in" << directory;
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed().translator = translator;
    installed().language = language;
    return true;
}

QString ToolkitTranslations::installedLanguage()
{
    return installed().translator ? installed().language : QString();
}
