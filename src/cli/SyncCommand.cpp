// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliCommand.h"
#include "CliOutput.h"

#include "core/account/SyncCredential.h"
#include "core/account/keyring/KeyringSecretStore.h"
#include "core/app/AppSettings.h"
#include "core/common/SyncWait.h"
#include "core/sync/LibrarySync.h"
#include "core/sync/SyncLibrary.h"

#include <QCommandLineParser>
#include <QLoggingCategory>
#include <QSysInfo>
#include <QTextStream>

#include <exception>
#include <termios.h>
#include <unistd.h>

namespace {

// Syncs this library's runs with an account from the command line. sync() settles which account is
// meant, checks it against the library's owner, gets a session from the keyring or a password, and
// hands that session to LibrarySync. The order matters: an account that does not own the library
// is turned away before any password is asked for. The small helpers talk to the terminal, and
// they share standard input, which may be a pipe carrying the password, so sync() checks what it
// is before prompting. Problems leave through usage() with status 2 or failed() with status 1.
const QString name = QStringLiteral("quizmere-cli sync");

// For a wrong or missing argument or entry; it points to the help. It returns the exit status so
// that callers can report and leave in one statement.
int usage(const QString &problem)
{
    CliOutput::err(QStringLiteral("%1: %2; see 'quizmere-cli sync --help'\n").arg(name, problem));
    return 2;
}

// For a command that was well formed but could not be carried out, so the text does not send the
// user to the help.
int failed(const QString &problem)
{
    CliOutput::err(QStringLiteral("%1: %2\n").arg(name, problem));
    return 1;
}

// False when input comes from a pipe or a file. Callers test this before a prompt, since nobody
// would be there to answer it.
bool stdinIsTerminal()
{
    return ::isatty(STDIN_FILENO) == 1;
}

// The stream lives for one call, and input it buffered beyond the line goes with it. On a pipe,
// rely on the first call only; sync() reads piped input just once, for the password. At the end of
// input the result is empty.
QString readLine()
{
    QTextStream input(stdin);
    return input.readLine();
}

// A password typed on the terminal, not echoed.
QString readHidden()
{
    // tcgetattr() fails when standard input is not a terminal. The line is then read as it is, and
    // no settings are changed or put back.
    termios saved{};
    const bool terminal = ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        // Works on a copy, so `saved` still holds the settings to restore. Only ECHO is cleared;
        // line editing stays as it was, and Enter still ends the input.
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    const QString line = readLine();
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The user's Enter was not echoed either, so without this the next message would start on
        // the prompt's line.
        CliOutput::out(QStringLiteral("\n"));
    }
    return line;
}

// Only "y" or "yes" agrees, in any case and with spaces around it. Just pressing Enter, or the end
// of input, counts as no.
bool confirmed(const QString &question)
{
    CliOutput::out(question + QStringLiteral(" [y/N] "));
    const QString answer = readLine().trimmed().toLower();
    return answer == QLatin1String("y") || answer == QLatin1String("yes");
}

// Reads only the library's own sync state; no sign-in is tried. Every answer gives status 0, also
// when sync is off or runs are waiting.
int showStatus()
{
    const std::optional<QString> owner = SyncLibrary::owner();
    if (!owner) {
        CliOutput::out(QStringLiteral("Sync is off: no account has synced this library yet.\n"));
        return 0;
    }
    const qint64 waiting = SyncLibrary::queuedCount();
    CliOutput::out(QStringLiteral("Owner: %1\n").arg(*owner));
    // Tested before the plain count, because waiting runs need a different explanation while sync
    // is turned off.
    if (SyncLibrary::isTurnedOff()) {
        CliOutput::out(QStringLiteral("Sync is turned off on this computer: %1 run(s) wait until it is on again.\n").arg(waiting));
        return 0;
    }
    CliOutput::out(waiting == 0 ? QStringLiteral("Up to date (as far as the last sync knew).\n")
                                : QStringLiteral("%1 run(s) waiting to be sent.\n").arg(waiting));
    return 0;
}

// Why the password is needed, as the command line says it.
QString whyAsked(const SyncAccess &access)
{
    // The texts have no closing full stop, since one caller adds ".\nPassword for" and the other
    // "; no terminal to ask". With no default label, a compiler that warns about switches can
    // point out a newly added reason.
    switch (access.why) {
    case SyncAccess::Why::NoKeyring:
        return QStringLiteral("no keyring answered on this computer (%1), so no sign-in can be kept for sync")
            .arg(access.detail);
    case SyncAccess::Why::Ended:
        return QStringLiteral("the sign-in kept for sync has ended (signed out elsewhere, or the password changed)");
    case SyncAccess::Why::WrongPassword:
        return QStringLiteral("the password was not accepted");
    case SyncAccess::Why::None:
    case SyncAccess::Why::NoneKept:
        break;
    }
    return QStringLiteral("no sign-in is kept for sync on this computer");
}

// Conflicts are mentioned only when there are some. With 3 sent, 2 received, 1 kept twice and 0
// queued it reads "Sent 3 run(s), received 2. 1 run(s) changed on two computers: both versions
// kept. Up to date."
QString reportText(const LibrarySync::Report &report)
{
    QString text = QStringLiteral("Sent %1 run(s), received %2.").arg(report.sent).arg(report.received);
    if (report.keptBoth > 0)
        text += QStringLiteral(" %1 run(s) changed on two computers: both versions kept.").arg(report.keptBoth);
    text += report.queued == 0 ? QStringLiteral(" Up to date.\n")
                               : QStringLiteral(" %1 run(s) still waiting to be sent.\n").arg(report.queued);
    return text;
}

// Arguments are checked first, then account, owner, sign-in and the sync itself, each step
// returning as soon as it fails.
int sync(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption status(QStringLiteral("status"));
    const QCommandLineOption email(QStringLiteral("email"), QString(), QStringLiteral("ADDRESS"));
    const QCommandLineOption passwordStdin(QStringLiteral("password-stdin"));
    const QCommandLineOption includeExisting(QStringLiteral("include-existing"));
    parser.addOptions({status, email, passwordStdin, includeExisting});
    // As QCommandLineParser skips the first entry as the program name, "sync" is put there.
    if (!parser.parse(QStringList{QStringLiteral("sync")} + arguments))
        return usage(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return usage(QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first()));
    // Standard input is taken by the password in this mode, so the address cannot be asked for on
    // it.
    if (parser.isSet(passwordStdin) && !parser.isSet(email))
        return usage(QStringLiteral("--password-stdin needs --email ADDRESS"));
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));

    // The library, keyring and server calls all run inside this block, so a standard exception
    // from any of them ends as a message and status 1.
    try {
        // Comes before everything that could prompt or sign in. Other valid options given with
        // --status have no effect.
        if (parser.isSet(status))
            return showStatus();

        // Read once and used three times: as the default address, for the ownership check, and to
        // tell whether this would be the first sync.
        const std::optional<QString> owner = SyncLibrary::owner();
        // The account: the one named, else the one this library syncs for, else asked for.
        QString address = parser.value(email).trimmed();
        if (address.isEmpty() && owner)
            address = *owner;
        if (address.isEmpty()) {
            // Without a terminal the command fails at once instead of taking a line of piped input
            // for an address.
            if (!stdinIsTerminal())
                return failed(QStringLiteral("no account to sync: give --email ADDRESS (with --password-stdin to sign in)"));
            CliOutput::out(QStringLiteral("Email: "));
            address = readLine().trimmed();
            if (address.isEmpty())
                return usage(QStringLiteral("an email address is needed"));
        }

        // The owner is compared with this key and not with the address as typed. An address taken
        // from the owner goes through accountKey() as well, and has to come out unchanged to pass
        // the next check.
        const QString key = LibrarySync::accountKey(address);
        if (owner && *owner != key)
            return failed(QStringLiteral("sync is set up for %1 on this computer; the runs here stay local").arg(*owner));
        // Stays false unless the option or an explicit yes sets it, so a script that leaves the
        // option out does not send the existing runs.
        bool sendExisting = parser.isSet(includeExisting);
        // Asked only before a first sync and only on a terminal. --password-stdin rules the
        // question out, because its answer would use up the line that holds the password.
        if (!owner && !sendExisting && !parser.isSet(passwordStdin) && stdinIsTerminal()) {
            const qint64 existing = SyncLibrary::libraryRunCount();
            if (existing > 0)
                sendExisting = confirmed(QStringLiteral("Send the %1 run(s) already on this computer to %2?").arg(existing).arg(address));
        }

        // The credential is given a pointer to this store, so the store is declared first and is
        // destroyed last.
        KeyringSecretStore keyring;
        const SyncCredential credential(std::nullopt, &keyring);
        SyncAccess access;
        if (parser.isSet(passwordStdin)) {
            // A password given this way is used directly, without trying a kept sign-in first.
            access = SyncWait::wait(credential.signIn(address, readLine()));
        } else {
            // Tries the kept sign-in first. Only NeedsPassword leads to the prompt; Offline goes
            // straight to the switch below, as a password would not help there.
            access = SyncWait::wait(credential.session(address));
            if (access.state == SyncAccess::State::NeedsPassword) {
                if (!stdinIsTerminal())
                    return failed(whyAsked(access)
                                  + QStringLiteral("; no terminal to ask for the password: give --email ADDRESS --password-stdin"));
                CliOutput::out(whyAsked(access) + QStringLiteral(".\nPassword for %1: ").arg(address));
                const QString password = readHidden();
                if (password.isEmpty())
                    return usage(QStringLiteral("a password is needed"));
                // The result replaces the earlier one, and there is no second prompt: a refused
                // password ends the command below.
                access = SyncWait::wait(credential.signIn(address, password));
            }
        }
        // Only Ready goes on to the sync. NeedsPassword can reach this point only from signIn(),
        // which is why the message can speak of a wrong password.
        switch (access.state) {
        case SyncAccess::State::Ready:
            break;
        case SyncAccess::State::Offline:
            return failed(QStringLiteral("could not sign in as %1: %2").arg(address, access.detail));
        case SyncAccess::State::NeedsPassword:
            return failed(QStringLiteral("could not sign in as %1 (wrong password)").arg(address));
        }
        // Not being able to keep the sign-in is only a warning: this sync has its session and goes
        // on.
        if (!access.kept)
            CliOutput::err(QStringLiteral("%1: the sign-in could not be kept for the next sync (%2); the password will be asked again\n")
                               .arg(name, access.detail.isEmpty() ? QStringLiteral("no keyring answered") : access.detail));

        // The cookie from the sign-in is what the client uses for the session, so the client can
        // be built only after the Ready check.
        const RunSyncClient client(AppSettings::current().accountUrl, access.cookie);
        // The account is passed as the key already compared with the owner, not as the typed
        // address.
        LibrarySync librarySync(client, {.emailKey = key, .computer = QSysInfo::machineHostName(), .includeExisting = sendExisting});
        const LibrarySync::Report report = SyncWait::wait(librarySync.syncNow());
        // Done is the one outcome with status 0. The others return 1 even where the runs merely
        // wait, so a script can tell that nothing was completed.
        switch (report.outcome) {
        case LibrarySync::Outcome::Done:
            // Tells the user what was left out, and only when there was something: a first sync
            // with 12 earlier runs and no consent prints this line before the report.
            if (report.firstSync && !sendExisting && report.existingRuns > 0)
                CliOutput::out(QStringLiteral("Sync is set up for %1. The %2 run(s) already here stay on this computer.\n")
                                   .arg(address)
                                   .arg(report.existingRuns));
            CliOutput::out(reportText(report));
            return 0;
        // Ownership is checked again by the sync itself, so this can be reported although the
        // earlier check passed. The owner named comes from the report.
        case LibrarySync::Outcome::NotOwner:
            return failed(QStringLiteral("sync is set up for %1 on this computer; the runs here stay local").arg(report.owner));
        case LibrarySync::Outcome::Offline:
            return failed(QStringLiteral("offline (%1): %2 run(s) will be sent when the server answers")
                              .arg(report.reason)
                              .arg(report.queued));
        case LibrarySync::Outcome::SignedOut:
            return failed(QStringLiteral("the session ended during the sync; sign in again"));
        case LibrarySync::Outcome::Refused:
            return failed(QStringLiteral("the server refused the runs: %1").arg(report.reason));
        case LibrarySync::Outcome::TurnedOff:
            return failed(QStringLiteral("sync is turned off on this computer (the member centre turns it on); %1 run(s) wait")
                              .arg(report.queued));
        }
        // Reached only if the outcome matches none of the cases, and then counts as a failure.
        return 1;
    } catch (const std::exception &error) {
        return failed(QString::fromUtf8(error.what()));
    }
}

// Initialising the constant adds the command to the registry before main() starts, with sync() as
// its handler.
const bool registered = CliCommandRegistry::add({
    QStringLiteral("sync"),
    QStringLiteral("send this library's runs to the account and take in those of its other computers"),
    QStringLiteral("Usage: quizmere-cli sync [--status] [--email ADDRESS [--password-stdin]] [--include-existing]\n"
                   "Signs in to the account service and brings the runs of this library and of the\n"
                   "account's other computers together: runs saved or deleted here since the last\n"
                   "sync are sent, runs changed elsewhere are taken in. Nothing is lost when a run\n"
                   "changed on two computers: both versions are kept. The first account that syncs\n"
                   "a library owns it; another account's sync is refused and the runs stay here.\n"
                   "Where sync is turned off on this computer (the member centre's switch), nothing\n"
                   "is sent or taken in (status 1) and the changes wait until it is on again.\n"
                   "A sign-in is kept in the desktop's keyring (never in a file) and renewed by\n"
                   "each sync, so later syncs need no password; the program's sign-out forgets it.\n"
                   "When none is kept, or no keyring answers, or the kept one has ended (signed out\n"
                   "elsewhere, password changed), the password is asked for on the terminal, with\n"
                   "the reason; without a terminal the sync fails (status 1) saying why. The\n"
                   "account is --email, else the library's owner, else asked for. The password is\n"
                   "never given on the command line. Exits with status 1 when the sign-in or the\n"
                   "sync fails (what was not sent waits for the next sync), 2 for wrong arguments.\n\n"
                   "  --status             show the owner and how many runs wait to be sent, offline\n"
                   "  --email ADDRESS      the account to sign in as\n"
                   "  --password-stdin     sign in with the password on the first line of standard\n"
                   "                       input (for scripts; the sign-in is kept as above)\n"
                   "  --include-existing   on the owner's first sync, also send the runs already here\n\n"
                   "Examples:\n"
                   "  printf '%s\\n' \"$PASSWORD\" | quizmere-cli sync --email ada@example.com --password-stdin\n"
                   "  quizmere-cli sync\n"),
    sync,
});

} // namespace
