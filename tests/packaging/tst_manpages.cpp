// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/ProgramInfo.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// Checks that the built manual pages agree with what the programs print about themselves. Each
// test runs a program, takes its --help or --version output and compares it with the page's text.
// For the help test both sides are reduced to sets of option and variable names by the same
// patterns, so wording and order do not matter, and set differences name what is absent. The _data
// slots supply the rows for the test of the same name. A page that cannot be read or a program
// that does not finish ends the whole run through qFatal().
QString manPage(const QString &page)
{
    QFile file(QStringLiteral(QUIZMERE_BINARY_DIR "/packaging/man/") + page);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the manual page %s", qPrintable(file.fileName()));
    return QString::fromUtf8(file.readAll());
}

// The page's text without its comments and font changes, "\-" read as "-".
QString readable(const QString &roff)
{
    QStringList lines;
    // Whole comment lines go first, so that an option mentioned in one does not count as
    // documented.
    for (const QString &line : roff.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String(".\\\"")))
            lines.append(line);
    }
    QString text = lines.join(QLatin1Char('\n'));
    text.replace(QLatin1String("\\-"), QLatin1String("-"));
    text.replace(QLatin1String("\\ "), QLatin1String(" "));
    // The font changes must go before options() looks at the text: in "\fB--port" the letter B
    // stands right before the dashes, and its pattern refuses dashes that follow a word character.
    // With the escapes undone, "\fB\-\-port\fR" reads "--port".
    text.remove(QRegularExpression(QStringLiteral("\\\\f[BIRP]")));
    return text;
}

QString output(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // False also when the program could not be started. The exit code is not looked at, and
    // standard error is not part of the result.
    if (!process.waitForFinished(30000))
        qFatal("%s did not finish", qPrintable(program));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The pattern needs a capture group, since group 1 is what gets collected. Repeated names collapse
// into one entry.
QSet<QString> matches(const QString &text, const QString &pattern)
{
    QSet<QString> found;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(text);
    while (it.hasNext())
        found.insert(it.next().captured(1));
    return found;
}

// Options ("-o", "--reuse-port"), not the dashes inside words ("drag-and-drop", "AZ-900").
QSet<QString> options(const QString &text)
{
    return matches(text, QStringLiteral("(?<![\\w-])(--?[A-Za-z][\\w-]*)"));
}

QSet<QString> variables(const QString &text)
{
    // The last character must be a letter, so "QUIZMERE_DATA_*" gives "QUIZMERE_DATA".
    return matches(text, QStringLiteral("\\b(QUIZMERE_[A-Z_]*[A-Z])"));
}

QString missingFrom(const QSet<QString> &wanted, const QSet<QString> &present)
{
    QStringList missing = (wanted - present).values();
    // A QSet has no fixed order; sorting keeps the failure message the same from run to run.
    missing.sort();
    return missing.join(QLatin1Char(' '));
}

// The commands "quizmere-cli --help" lists, each on its line "  name  summary".
QStringList cliCommands(const QString &help)
{
    QStringList commands;
    // Help without this heading gives an empty list, and the caller's loops over commands then do
    // nothing.
    const qsizetype start = help.indexOf(QLatin1String("Commands:\n"));
    if (start < 0)
        return commands;
    // 10 is the length of "Commands:\n". The list ends at the first line of another shape, such as
    // a blank one, so later sections are not taken for commands.
    for (const QString &line : help.mid(start + 10).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^  ([a-z]+)\\s{2,}\\S")).match(line);
        if (!match.hasMatch())
            break;
        commands.append(match.captured(1));
    }
    return commands;
}

} // namespace

class TestManPages : public QObject
{
    Q_OBJECT

private slots:
    // Every option and setting variable that --help names is in the manual page, and the page
    // names no option that --help does not.
    void pageMatchesHelp_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("page");
        QTest::newRow("quizmere") << QStringLiteral(QUIZMERE_PROGRAM) << "quizmere.1";
        QTest::newRow("quizmere-cli") << QStringLiteral(QUIZMERE_CLI) << "quizmere-cli.1";
        QTest::newRow("quizmere-designer") << QStringLiteral(QUIZMERE_DESIGNER) << "quizmere-designer.1";
        QTest::newRow("quizmere-server") << QStringLiteral(QUIZMERE_SERVER) << "quizmere-server.8";
    }

    void pageMatchesHelp()
    {
        QFETCH(QString, program);
        QFETCH(QString, page);
        QString help = output(program, {QStringLiteral("--help")});
        QVERIFY(help.startsWith(QLatin1String("Usage: ")));
        const QStringList commands = cliCommands(help);
        if (page == QLatin1String("quizmere-cli.1")) {
            // Guards against a list that cliCommands() cut short because the help's layout
            // changed; the checks below would otherwise pass over the absent commands.
            QVERIFY(commands.size() >= 7);
            // Options of a subcommand appear in its own help, so those texts are added before the
            // sets are compared.
            for (const QString &command : commands)
                help += output(program, {command, QStringLiteral("--help")});
        }
        const QString roff = manPage(page);
        const QString text = readable(roff);

        QVERIFY2(missingFrom(options(help), options(text)).isEmpty(),
                 qPrintable(QStringLiteral("options of --help not in the page: ") + missingFrom(options(help), options(text))));
        QVERIFY2(missingFrom(options(text), options(help)).isEmpty(),
                 qPrintable(QStringLiteral("options of the page not in --help: ") + missingFrom(options(text), options(help))));
        // Checked in one direction: the page may name variables that --help leaves out.
        QVERIFY2(missingFrom(variables(help), variables(text)).isEmpty(),
                 qPrintable(QStringLiteral("settings of --help not in the page: ") + missingFrom(variables(help), variables(text))));
        for (const QString &command : commands) {
            // Searched in the raw page, where a command's entry starts a line with a macro, as in
            // ".B import" or ".BR "import"". The multiline option lets ^ match at each line, and
            // \b keeps "import" from being satisfied by "imports".
            const QRegularExpression entry(QStringLiteral("^\\.B[IR]? \"?%1\\b").arg(command),
                                           QRegularExpression::MultilineOption);
            QVERIFY2(roff.contains(entry), qPrintable(QStringLiteral("command not in the page: ") + command));
        }
    }

    // The four programs, their manual pages and the About screen tell one version.
    void oneVersion_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("page");
        QTest::newRow("quizmere") << QStringLiteral(QUIZMERE_PROGRAM) << "quizmere" << "quizmere.1";
        QTest::newRow("quizmere-cli") << QStringLiteral(QUIZMERE_CLI) << "quizmere-cli" << "quizmere-cli.1";
        QTest::newRow("quizmere-designer") << QStringLiteral(QUIZMERE_DESIGNER) << "quizmere-designer" << "quizmere-designer.1";
        QTest::newRow("quizmere-server") << QStringLiteral(QUIZMERE_SERVER) << "quizmere-server" << "quizmere-server.8";
    }

    void oneVersion()
    {
        QFETCH(QString, program);
        QFETCH(QString, name);
        QFETCH(QString, page);
        // An exact comparison, final newline included, so extra output fails too.
        QCOMPARE(output(program, {QStringLiteral("--version")}), name + QLatin1Char(' ') + ProgramInfo::version() + QLatin1Char('\n'));
        // Sections count from 0, so this is the second line: the .TH heading must follow exactly
        // one line.
        const QString heading = manPage(page).section(QLatin1Char('\n'), 1, 1);
        QVERIFY2(heading.startsWith(QLatin1String(".TH ")), qPrintable(heading));
        // The quotes are part of the search, so a version that merely begins with the expected one
        // does not match.
        QVERIFY2(heading.contains(QStringLiteral("\"Quizmere %1\"").arg(ProgramInfo::version())), qPrintable(heading));
    }
};

QTEST_GUILESS_MAIN(TestManPages)
#include "tst_manpages.moc"
