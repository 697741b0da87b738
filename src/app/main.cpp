#include "core/account/CookieManager.h"
#include "core/app/AppSettings.h"
#include "core/app/Global.h"
#include "core/l10n/AppLocalizationDelegate.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/AppTheme.h"

#include <QApplication>
#include <QMessageBox>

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

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quizmere"));
    QApplication::setApplicationVersion(QStringLiteral(QUIZMERE_VERSION));

    const QStringList arguments = QApplication::arguments();
    if (arguments.contains(QLatin1String("--help"))) {
        std::printf("Usage: quizmere [--help | --version]\nOpens Quizmere, the exam practice program.\n\n%s",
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

    // Start-up, each step after the one before: the global state and the stored login profile,
    // then the root window. The language comes from the platform's preferred languages and is
    // in force before the first screen is built.
    Global::init();
    CookieManager::instance().initCookie();

    AppTheme::apply(app);
    AppLocalizationDelegate().loadPlatformLocale();

    AppRoot root;
    root.show();
    return QApplication::exec();
}
