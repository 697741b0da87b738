// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/AppPaths.h"
#include "core/app/AppSettings.h"
#include "core/app/Global.h"
#include "core/l10n/AppLocalizationDelegate.h"
#include "core/l10n/DesignerTexts.h"
#include "core/session/ExamSessionService.h"
#include "gui/designer/DesignerWindow.h"
#include "gui/theme/AppTheme.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// Starts the exam designer: help and version are answered on the console, otherwise the window
// opens and the event loop runs. The application object comes first, then the preferences, the
// look and the language, because the window is built from them. The file named on the command line
// is opened only once the loop is running.
bool asksFor(int argc, char *argv[], const char *option)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0)
            return true;
    }
    return false;
}

int printHelp()
{
    std::printf("Usage: quizmere-designer [--help | --version] [FILE]\n"
                "Opens the Quizmere exam designer, with FILE when one is given: an exam document\n"
                "(.json), an exam file (.axo, decrypted with the exam key setting) or a question\n"
                "bank (Moodle XML .xml, GIFT .gift or .txt).\n\n%s\n",
                qPrintable(AppSettings::helpText()));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Both options are handled before QApplication exists, so they work without a display. With
    // both given, help wins.
    if (asksFor(argc, argv, "--help"))
        return printHelp();
    if (asksFor(argc, argv, "--version")) {
        std::printf("quizmere-designer %s\n", QUIZMERE_VERSION);
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quizmere"));
    QApplication::setApplicationVersion(QStringLiteral(QUIZMERE_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("app.quizmere.Designer"));
    // The look and the language are the program's: read from the same preferences, never written.
    Global::prefs = std::make_unique<Preferences>(AppPaths::preferencesFile());
    AppTheme::apply(app);
    AppLocalizationDelegate().loadPlatformLocale();
    QApplication::setApplicationDisplayName(DesignerTexts::current().application_title());

    DesignerWindow window(ExamSessionService::instance());
    window.show();
    // Read from Qt rather than argv, since QApplication has taken out the options it handles
    // itself.
    const QStringList files = QApplication::arguments().mid(1);
    // A zero timer fires once exec() is processing events, so any dialog opens over a window
    // already shown. Only the first file is used; with none, recovery is offered instead.
    QTimer::singleShot(0, &window, [&window, files] {
        if (!files.isEmpty())
            window.openFile(QFileInfo(files.first()).absoluteFilePath());
        else
            window.offerRecovery();
    });
    return QApplication::exec();
}
