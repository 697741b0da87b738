// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliCommand.h"
#include "CliOutput.h"

#include "core/app/AppSettings.h"
#include "core/app/UserGuide.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

namespace {

// Runs one library command named by the first argument and returns its exit code. main() picks the
// application type from the command, answers the help and version requests, checks the settings
// and only then hands the remaining arguments to the command's run(). Usage mistakes and bad
// settings end with 2 before any command runs.
QString usage()
{
    QString text = QStringLiteral(
        "Usage: quizmere-cli COMMAND [OPTIONS]\n"
        "Manages the Quizmere exam library and authors exam files.\n\n"
        "Commands:\n");
    for (const CliCommand &command : CliCommandRegistry::all())
        text += QStringLiteral("  %1%2\n").arg(command.name.leftJustified(10), command.summary);
    if (CliCommandRegistry::all().empty())
        text += QStringLiteral("  (none yet)\n");
    text += QStringLiteral("\n'quizmere-cli COMMAND --help' shows a command's options and an example.\n"
                           "  --help     show this text\n"
                           "  --version  show the version\n\n");
    text += AppSettings::helpText();
    text += QLatin1Char('\n') + UserGuide::helpLine();
    return text;
}

} // namespace

int main(int argc, char *argv[])
{
    std::unique_ptr<QCoreApplication> app;
    // Looked up before an application object exists, because the command decides which kind is
    // built; the argument is therefore decoded from the local encoding here.
    const CliCommand *painting = argc > 1 ? CliCommandRegistry::find(QString::fromLocal8Bit(argv[1])) : nullptr;
    if (painting && painting->paints) {
        // No window is shown: the offscreen platform gives the fonts without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("Quizmere"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUIZMERE_VERSION));

    // Read after the application object is built, since Qt removes the options it handles itself;
    // mid(1) drops the program name.
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty() || arguments.first() == QLatin1String("--help") || arguments.first() == QLatin1String("-h")) {
        CliOutput::out(usage());
        // The same text either way, but a call without a command exits with 2 so that a script
        // notices.
        return arguments.isEmpty() ? 2 : 0;
    }
    if (arguments.first() == QLatin1String("--version")) {
        CliOutput::out(QStringLiteral("quizmere-cli %1\n").arg(QCoreApplication::applicationVersion()));
        return 0;
    }

    const QString name = arguments.takeFirst();
    const CliCommand *command = CliCommandRegistry::find(name);
    if (!command) {
        CliOutput::err(QStringLiteral("quizmere-cli: unknown command \"%1\"; see 'quizmere-cli --help'\n").arg(name));
        return 2;
    }
    // Tested before the settings, so a command's help can be read even when a setting is bad. It
    // matches at any position after the command name.
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        CliOutput::out(command->help);
        return 0;
    }

    const QStringList problems = AppSettings::current().problems();
    if (!problems.isEmpty()) {
        // Reports every problem in one go, so the user need not run the command again to find the
        // next.
        for (const QString &problem : problems)
            CliOutput::err(QStringLiteral("quizmere-cli: bad setting: %1\n").arg(problem));
        return 2;
    }
    return command->run(arguments);
}
