// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/account/CookieManager.h"
#include "core/account/keyring/KeyringSecretStore.h"
#include "core/app/AccountEvents.h"
#include "core/app/AppSettings.h"
#include "core/app/Global.h"
#include "core/app/LoginSessionPolicy.h"
#include "core/app/UserGuide.h"
#include "core/intake/ExternalAxoFileArguments.h"
#include "core/intake/FileOpenChannel.h"
#include "core/intake/SingleInstanceHost.h"
#include "core/l10n/AppLocalizationDelegate.h"
#include "core/session/ExamSessionService.h"
#include "core/sync/KeyringAccountSource.h"
#include "core/sync/SyncScheduler.h"
#include "gui/importing/ExternalAxoFileService.h"
#include "gui/navigation/NavigatorKey.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/CloseOnSignals.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/shell/WindowPlacement.h"
#include "gui/theme/AppTheme.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QSysInfo>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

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

bool asksFor(int argc, char *argv[], const char *option)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0)
            return true;
    }
    return false;
}

// --help and --version only print, so they need no display and no window.
int printHelp(int argc, char *argv[])
{
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quizmere"));
    std::printf("Usage: quizmere [--help | --version] [FILE.axo...]\nOpens Quizmere, the exam practice program, and imports the exam files given.\nWhen Quizmere runs already, the files are handed to it and its window is raised.\n\n%s\n%s",
                qPrintable(AppSettings::helpText()), qPrintable(UserGuide::helpLine()));
    return 0;
}

// A quit signal ends the program within 5 seconds, whatever the closing waits for: the event
// loop ends after 4, and should it be blocked, the process ends after 4.8.
void quitWithin5Seconds()
{
    QTimer::singleShot(std::chrono::milliseconds(4000), qApp, [] { QCoreApplication::exit(0); });
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(4800));
        std::fprintf(stderr, "Quizmere: closing took too long; ending now.\n");
        std::_Exit(0);
    }).detach();
}

} // namespace

int main(int argc, char *argv[])
{
    if (asksFor(argc, argv, "--help"))
        return printHelp(argc, argv);
    if (asksFor(argc, argv, "--version")) {
        std::printf("quizmere %s\n", QUIZMERE_VERSION);
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quizmere"));
    QApplication::setApplicationVersion(QStringLiteral(QUIZMERE_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("app.quizmere.Quizmere"));

    const QStringList arguments = QApplication::arguments();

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

    // Runs follow the account: synced after each save, on sign-in and every few minutes while
    // signed in; a pull never replaces the run being taken.
    // The sync credential lives in the desktop's keyring; a refused session is renewed from it.
    KeyringSecretStore keyring;
    SecretStore::install(&keyring);
    KeyringAccountSource syncAccountSource;
    SyncScheduler::Options syncOptions{.computer = QSysInfo::machineHostName()};
    syncOptions.runInUse = [](const QString &code) {
        const ExamSessionService &session = ExamSessionService::instance();
        return session.hasRunToKeep() && session.run().examHistory.exam_test_uniquecode == code;
    };
    SyncScheduler syncScheduler(syncAccountSource, std::move(syncOptions));
    SyncScheduler::setProgram(&syncScheduler);
    QObject::connect(&AccountEvents::instance(), &AccountEvents::signedIn, &syncScheduler, &SyncScheduler::start);
    QObject::connect(&AccountEvents::instance(), &AccountEvents::signedOut, &syncScheduler, &SyncScheduler::stop);
    QObject::connect(&ExamSessionService::instance(), &ExamSessionService::runChanged, &syncScheduler, [&syncScheduler] {
        if (!ExamSessionService::instance().hasRunToKeep())
            syncScheduler.runLeft();
    });

    // The composition root: the one factory of the screens, which hands them the services.
    ScreenFactory screens(ExamSessionService::instance());
    AppRoot root(screens);
    QObject::connect(&FileOpenChannel::instance(), &FileOpenChannel::raiseRequested, &root, [&root] { raiseWindow(root); });
    if (WindowPlacement::restore(root))
        root.showMaximized();
    else
        root.show();
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &root, [&root] { WindowPlacement::save(root); });
    // Logout, shutdown or Ctrl+C close the window as the desktop's close does: a live run is
    // stored as Suspend stores it, the placement when the program quits.
    auto *closeOnSignals = new CloseOnSignals(root);
    QObject::connect(closeOnSignals, &CloseOnSignals::closing, &app, [](int signalNumber) {
        std::fprintf(stderr, "Quizmere: signal %d, closing.\n", signalNumber);
        quitWithin5Seconds();
    });
    QObject::connect(closeOnSignals, &CloseOnSignals::closed, &app, &QCoreApplication::quit);
    // After the first frame: open the queued files and take the ones the desktop hands over.
    QTimer::singleShot(0, &root, [&screens] { ExternalAxoFileService::instance().initialize(rootNavigatorKey(), screens); });
    // A login that still counts syncs once the window is up.
    QTimer::singleShot(0, &syncScheduler, [&syncScheduler] {
        if (LoginSessionPolicy::isActive(Global::user, Timestamp::now()))
            syncScheduler.start();
        else
            syncScheduler.refresh();
    });
    return QApplication::exec();
}
