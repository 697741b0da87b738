// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliCommand.h"
#include "CliOutput.h"
#include "TextTable.h"

#include "core/store/DbHelper.h"
#include "core/store/ExamRepository.h"
#include "core/common/SyncWait.h"

#include <QLoggingCategory>

#include <exception>

namespace {

// Prints the imported exams as one table on standard output. Rows that could not be read are named
// on standard error instead, with a delete command where the unique code is known, so the listing
// still works when some rows are damaged. Such rows do not change the exit status; only arguments
// and a failed query do.
int exams(const QStringList &arguments)
{
    if (!arguments.isEmpty()) {
        CliOutput::err(QStringLiteral("quizmere-cli exams: takes no arguments; see 'quizmere-cli exams --help'\n"));
        return 2;
    }
    // The store's diagnostics stay out of the listing (QT_LOGGING_RULES brings them back).
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));

    QList<ExamList> records;
    try {
        records = SyncWait::wait(ExamRepository::instance().queryAllExams());
    } catch (const std::exception &error) {
        CliOutput::err(QStringLiteral("quizmere-cli exams: %1\n").arg(QString::fromUtf8(error.what())));
        return 1;
    }
    // Asked after the query above, since it concerns the rows of the latest reading. It also comes
    // before the test for an empty list, so a library with nothing but unreadable rows names them
    // before it says that no exams are imported.
    for (const UnreadableRow &row : DbHelper::instance().lastUnreadableRows()) {
        QString hint;
        // The delete command needs a code to name the row, so without one the message carries no
        // hint.
        if (row.uniqueCode)
            hint = QStringLiteral("; 'quizmere-cli delete \"%1\" --yes' removes it").arg(*row.uniqueCode);
        CliOutput::err(QStringLiteral("quizmere-cli exams: not listed, cannot be read: %1%2\n").arg(row.describe(), hint));
    }
    if (records.isEmpty()) {
        CliOutput::out(QStringLiteral("No exams imported.\n"));
        return 0;
    }
    QList<QStringList> rows{{QStringLiteral("CODE"), QStringLiteral("VERSION"), QStringLiteral("TITLE"),
                             QStringLiteral("QUESTIONS"), QStringLiteral("UNIQUE CODE")}};
    // Keeps the order of the query. A missing text becomes an empty cell and a missing length 0,
    // so each row has the header's five cells.
    for (const ExamList &record : records) {
        rows.append({record.exam_code.value_or(QString()), record.exam_version.value_or(QString()),
                     record.exam_title.value_or(QString()), QString::number(record.exam_length.value_or(0)),
                     record.exam_uniquecode.value_or(QString())});
    }
    CliOutput::out(TextTable::aligned(rows));
    return 0;
}

const bool registered = CliCommandRegistry::add({
    QStringLiteral("exams"),
    QStringLiteral("list the imported exams, newest first"),
    QStringLiteral("Usage: quizmere-cli exams\n"
                   "Lists the exams imported into the library of this user (the program's own\n"
                   "database and data directory), newest first: code, version, title, number of\n"
                   "questions and unique code. The unique code names an exam for 'runs --exam' and\n"
                   "'delete'. Exits with status 1 when the database cannot be read.\n\n"
                   "Example:\n"
                   "  quizmere-cli exams\n"),
    exams,
});

} // namespace
