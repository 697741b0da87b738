// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliCommand.h"
#include "CliOutput.h"
#include "TextTable.h"

#include "core/common/SyncWait.h"
#include "core/store/LibraryDoctor.h"

#include <QCommandLineParser>
#include <QLoggingCategory>

#include <exception>

namespace {

// Checks the library for inconsistencies and, with --repair, mends them. The checking and mending
// are done by LibraryDoctor::examine; doctor passes it the repair choice, waits for its findings
// and lays them out, with findings about the whole library as sentences and the others as table
// rows. The exit status is part of the result: 0 for no findings, 1 for findings and 2 for a bad
// command line or an examination that failed.
int doctor(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption repair(QStringLiteral("repair"));
    parser.addOption(repair);
    // The command's name stands in for the program name, which parse() expects as the first entry
    // and skips.
    if (!parser.parse(QStringList{QStringLiteral("doctor")} + arguments) || !parser.positionalArguments().isEmpty()) {
        const QString problem = parser.errorText().isEmpty() ? QStringLiteral("takes no arguments besides --repair")
                                                             : parser.errorText();
        CliOutput::err(QStringLiteral("quizmere-cli doctor: %1; see 'quizmere-cli doctor --help'\n").arg(problem));
        return 2;
    }
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    const bool repairing = parser.isSet(repair);

    QList<LibraryDoctor::Finding> findings;
    try {
        findings = SyncWait::wait(LibraryDoctor::examine(repairing));
    } catch (const std::exception &error) {
        // An examination that could not be completed gives 2, so a script can tell it from 1,
        // where the examination ran and found something.
        CliOutput::err(QStringLiteral("quizmere-cli doctor: %1\n").arg(QString::fromUtf8(error.what())));
        return 2;
    }
    if (findings.isEmpty()) {
        CliOutput::out(QStringLiteral("The library is consistent.\n"));
        return 0;
    }
    QList<QStringList> rows;
    // The header sets the number of columns, and the rows added in the loop must match it: three
    // when repairing, two otherwise.
    if (repairing)
        rows.append({QStringLiteral("WHAT"), QStringLiteral("FOUND"), QStringLiteral("DONE")});
    else
        rows.append({QStringLiteral("WHAT"), QStringLiteral("FOUND")});
    QString ownLines;
    for (const LibraryDoctor::Finding &finding : findings) {
        // A finding about the whole library has no place in a table of single items. It becomes a
        // line of its own, with the repair after a colon if there was one.
        if (finding.wholeLibrary) {
            // "library moved from A to B: 3 rows updated"
            ownLines += finding.subject + QLatin1Char(' ') + finding.problem
                + (finding.repair.isEmpty() ? QString() : QStringLiteral(": ") + finding.repair) + QLatin1Char('\n');
            continue;
        }
        // A dash marks a finding for which no repair was reported, so the DONE column is not left
        // blank.
        if (repairing)
            rows.append({finding.subject, finding.problem, finding.repair.isEmpty() ? QStringLiteral("-") : finding.repair});
        else
            rows.append({finding.subject, finding.problem});
    }
    CliOutput::out(ownLines);
    // The header is already one row, so a size of 1 means that all findings concerned the whole
    // library and there is no table to print.
    if (rows.size() > 1)
        CliOutput::out(TextTable::aligned(rows));
    if (!repairing)
        CliOutput::out(QStringLiteral("'quizmere-cli doctor --repair' makes the library consistent; it deletes nothing you may want.\n"));
    // The status is 1 after a repair too: it says that something was found, not that something is
    // still wrong. A second run shows whether anything remains.
    return 1;
}

// Registration happens while the program's static objects are initialized, before main can look a
// command up.
const bool registered = CliCommandRegistry::add({
    QStringLiteral("doctor"),
    QStringLiteral("check the library and, with --repair, make it consistent"),
    QStringLiteral("Usage: quizmere-cli doctor [--repair]\n"
                   "Checks the library of this user: the database's integrity, every exam and run\n"
                   "row (readable, its stored exam decodes, the exam's copy is there and holds the\n"
                   "same exam), copies and picture folders no row names, and entries left by\n"
                   "imports that did not finish. Prints one line per finding.\n\n"
                   "With --repair it also makes the library consistent without deleting anything\n"
                   "you may want: copies and picture folders no row names move to a folder of this\n"
                   "repair in 'lost+found' in the data directory, with NOTE.txt saying where each\n"
                   "came from; the former copy and pictures of an import that was interrupted go\n"
                   "back in place; entries left by imports that no longer run are removed; rows\n"
                   "whose copy is gone are kept and named; an exam whose stored text no longer\n"
                   "decodes is restored from its copy when that decodes.\n\n"
                   "A library moved, copied or restored to another folder is reported as moved;\n"
                   "--repair writes the new place into its rows (no file moves). Without a\n"
                   "database there is nothing to check: exits with status 2.\n\n"
                   "Waits for imports and deletions of the same exams in other processes. Exits\n"
                   "with status 0 when the library is consistent, 1 when something was found (or\n"
                   "repaired), 2 on an error, such as a read-only library.\n\n"
                   "  --repair   repair what was found\n\n"
                   "Example:\n"
                   "  quizmere-cli doctor --repair\n"),
    doctor,
});

} // namespace
