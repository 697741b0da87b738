#include "core/account/CookieManager.h"
#include "core/app/AppSettings.h"
#include "core/app/Global.h"
#include "core/intake/ExternalAxoFileArguments.h"
#include "core/intake/FileOpenChannel.h"
#include "core/intake/SingleInstanceHost.h"
#include "core/l10n/AppLocalizationDelegate.h"
#include "gui/importing/ExternalAxoFileService.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/AppTheme.h"
#include "gui/shell/NavigatorKey.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace {

// A bad setting stops the program before anything else happens.
int refuseBadSettings(const QStringList &problems)
{
    const QString text = QStringLiteral("Quizmere cannot start because of its settings:\n\n") + problems.join(QLatin1Char('\n'));
    std::fprintf(stderr, "%s\n", qPrintable(text));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quizmere"), text, QMessageBox::Close);
    box.setObjectName(QStringLiteral("badSettingsDialog"));
    QObject::connect(&box, &QMessageBox::finished, qApp, [] { QCoreApplication::exit(2); });
    box.open();
    QApplication::exec();
    return 2;
}

// The exam files of this start as absolute paths, for the instance that runs already.
QStringList absoluteAxoPaths(const QStringList &arguments)
{
    QStringList paths;
    for (const QString &path : ExternalAxoFileArguments::axoPathsFrom(arguments))
        paths.append(QFileInfo(path).absoluteFilePath());
    return paths;
}

void raiseWindow(QWidget &window)
{
    if (window.isMinimized())
        window.showNormal();
    window.raise();
    window.activateWindow();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quizmere"));
    QApplication::setApplicationVersion(QStringLiteral(QUIZMERE_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("quizmere"));

    const QStringList arguments = QApplication::arguments();
    if (arguments.contains(QLatin1String("--help"))) {
        std::printf("Usage: quizmere [--help | --version] [FILE.axo...]\nOpens Quizmere, the exam practice program, and imports the exam files given.\nWhen Quizmere runs already, the files are handed to it and its window is raised.\n\n%s",
                    qPrintable(AppSettings::helpText()));
        return 0;
    }
    if (arguments.contains(QLatin1String("--version"))) {
        std::printf("quizmere %s\n", QUIZMERE_VERSION);
        return 0;
    }

    const QStringList problems = AppSettings::current().problems();
    if (!problems.isEmpty())
        return refuseBadSettings(problems);

    const QStringList fileArguments = arguments.mid(1);

    // One instance per user: a later start hands its files to the running one and ends.
    SingleInstanceHost instanceHost;
    switch (instanceHost.start(absoluteAxoPaths(fileArguments))) {
    case SingleInstanceHost::Role::handedOver:
        return 0;
    case SingleInstanceHost::Role::noAnswer:
        std::fprintf(stderr, "Quizmere runs already but does not answer.\n");
        return 1;
    case SingleInstanceHost::Role::running:
        break;
    }
    QObject::connect(&instanceHost, &SingleInstanceHost::pathsReceived, &FileOpenChannel::instance(),
                     [](const QStringList &paths) {
                         FileOpenChannel::instance().requestRaise();
                         for (const QString &path : paths)
                             FileOpenChannel::instance().deliver(path);
                     });

    // Start-up, each step after the one before: the global state and the stored login profile,
    // the session cookie, the exam files of the command line, then the root window. The
    // language comes from the platform's preferred languages and is in force before the first
    // screen is built.
    Global::init();
    CookieManager::instance().initCookie();
    ExternalAxoFileService::instance().queueCommandLineArguments(fileArguments);

    AppTheme::apply(app);
    AppLocalizationDelegate().loadPlatformLocale();

    AppRoot root;
    QObject::connect(&FileOpenChannel::instance(), &FileOpenChannel::raiseRequested, &root, [&root] { raiseWindow(root); });
    root.show();
    // After the first frame: open the queued files and take the ones the desktop hands over.
    QTimer::singleShot(0, &root, [] { ExternalAxoFileService::instance().initialize(rootNavigatorKey()); });
    return QApplication::exec();
}
