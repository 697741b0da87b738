// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliCommand.h"
#include "CliOutput.h"

#include "core/store/DbHelper.h"
#include "core/store/ExamDeletionPolicy.h"
#include "core/store/ExamRepository.h"
#include "core/store/LibraryPaths.h"
#include "core/store/StoreError.h"
#include "core/common/SyncWait.h"
#include "core/l10n/S.h"
#include "core/store/ExamCode.h"

#include <QCommandLineParser>
#include <QLoggingCategory>
#include <QTextStream>

#include <exception>
#include <unistd.h>

namespace {

// Removes one imported exam from the library at the command line. deleteExam parses the arguments,
// findExam turns the typed code into one library row, confirmed asks the user unless --yes was
// given, and deleteExamWithStrategyC does the removal, whose result becomes the printed report.
// The lookup and the question come before the deletion, so an unknown code, a code shared by
// several exams or a refusal ends the command without starting it. Exceptions from the store calls
// reach the handler in deleteExam and end in status 1.
QString display(const ExamList &record)
{
    // The three values go into one arg call, so a "%1" inside a title is printed as it stands and
    // not taken for a placeholder. Absent fields print as empty text.
    return QStringLiteral("%1 (%2, \"%3\")")
        .arg(record.exam_uniquecode.value_or(QString()), record.exam_code.value_or(QString()),
             record.exam_title.value_or(QString()));
}

// The exam with this unique code, else the one exam with this exam code.
std::optional<ExamList> findExam(const QString &code, QString &problem)
{
    std::optional<ExamList> exact;
    try {
        exact = SyncWait::wait(ExamRepository::instance().queryExamByUniqueCode(ExamCode::normalized(code)));
    } catch (const StoreError &) {
        // A row with a wrongly typed field: what can be read of it is enough to remove it.
        exact = DbHelper::instance().queryReadableExamByUniqueCode(ExamCode::normalized(code));
    }
    if (exact)
        return exact;
    // Several exams can share an exam code, so the loop collects all matches instead of stopping
    // at the first: a deletion must not pick one of them by its place in the list. The unique
    // codes are kept for the message that asks the user to choose.
    QList<ExamList> matches;
    QStringList uniqueCodes;
    for (const ExamList &record : SyncWait::wait(ExamRepository::instance().queryAllExams())) {
        if (ExamCode::same(record.exam_code, code)) {
            matches.append(record);
            uniqueCodes.append(record.exam_uniquecode.value_or(QString()));
        }
    }
    if (matches.size() == 1)
        return matches.first();
    if (matches.isEmpty())
        problem = QStringLiteral("no imported exam has the unique code or code \"%1\"").arg(code);
    else
        problem = QStringLiteral("several exams have the code \"%1\"; name one by its unique code: %2")
                      .arg(code, uniqueCodes.join(QLatin1String(", ")));
    return std::nullopt;
}

bool confirmed(const ExamList &record, qsizetype runCount)
{
    CliOutput::out(QStringLiteral("Delete exam %1 with its %2, its stored file and its images? [y/N] ")
                       .arg(display(record), S::current().count_stored_runs(runCount)));
    QTextStream input(stdin);
    // An empty line or the end of input gives an empty answer, which counts as no; " YES " is
    // trimmed and lowered to "yes" and accepted.
    const QString answer = input.readLine().trimmed().toLower();
    return answer == QLatin1String("y") || answer == QLatin1String("yes");
}

int deleteExam(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption yes(QStringLiteral("yes"));
    parser.addOption(yes);
    // parse() takes the first entry for the program's name, so the command's name is put in front
    // of the real arguments; without it the exam code would be swallowed.
    if (!parser.parse(QStringList{QStringLiteral("delete")} + arguments) || parser.positionalArguments().size() != 1) {
        // The parser has no error text when the options were fine and just the number of codes was
        // wrong.
        const QString problem = parser.errorText().isEmpty() ? QStringLiteral("expected one exam code") : parser.errorText();
        CliOutput::err(QStringLiteral("quizmere-cli delete: %1; see 'quizmere-cli delete --help'\n").arg(problem));
        return 2;
    }
    const QString code = parser.positionalArguments().first();
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));

    try {
        QString problem;
        const std::optional<ExamList> record = findExam(code, problem);
        if (!record) {
            CliOutput::err(QStringLiteral("quizmere-cli delete: %1\n").arg(problem));
            return 1;
        }
        if (!parser.isSet(yes)) {
            // Standard input is tested, not standard output, because the answer is read from
            // there. In a script or behind a pipe the command stops here instead of taking some
            // piped line for consent.
            if (::isatty(STDIN_FILENO) != 1) {
                CliOutput::err(QStringLiteral("quizmere-cli delete: not deleting %1 without confirmation; add --yes\n")
                                   .arg(display(*record)));
                return 1;
            }
            // The runs are counted just for the question, so with --yes these queries are skipped.
            // Runs are looked up by unique code; a row without one is shown with 0 runs.
            const QString uniqueCode = record->exam_uniquecode.value_or(QString());
            qsizetype runCount = 0;
            if (!uniqueCode.isEmpty()) {
                runCount = SyncWait::wait(ExamRepository::instance().queryPausedExamsHistory(uniqueCode)).size()
                    + SyncWait::wait(ExamRepository::instance().queryDoneExamsHistory(uniqueCode)).size();
            }
            if (!confirmed(*record, runCount)) {
                CliOutput::out(QStringLiteral("Nothing deleted.\n"));
                return 1;
            }
        }

        // A failed deletion arrives here as an exception, so the report below is built from a
        // finished result.
        const ExamDeletionResult result = SyncWait::wait(deleteExamWithStrategyC(*record));
        QString report = QStringLiteral("Deleted exam %1:\n").arg(display(*record));
        report += QStringLiteral("  library rows: %1\n  runs: %2\n").arg(result.examRows).arg(result.historyRows);
        // The paths are resolved from the row read before the deletion, as the library row itself
        // may be gone by now. The two lines appear only when the result says that the file or
        // directory was removed.
        if (result.examFileDeleted)
            report += QStringLiteral("  stored file: %1\n").arg(LibraryPaths::resolve(record->exam_filename.value_or(QString())));
        if (result.imageDirectoryDeleted)
            report += QStringLiteral("  image directory: %1\n").arg(LibraryPaths::resolve(record->exam_imagepath.value_or(QString())));
        for (const QString &path : result.leftAlone)
            report += QStringLiteral("  left alone (outside the data directory): %1\n").arg(path);
        for (const QString &item : result.leftBehind)
            report += QStringLiteral("  left in place: %1\n").arg(item);
        CliOutput::out(report);
        return 0;
    } catch (const std::exception &error) {
        CliOutput::err(QStringLiteral("quizmere-cli delete: %1\n").arg(QString::fromUtf8(error.what())));
        return 1;
    }
}

// The initializer runs before main and enters the command in the registry; the variable itself is
// there so that this call has a place at namespace scope.
const bool registered = CliCommandRegistry::add({
    QStringLiteral("delete"),
    QStringLiteral("remove an imported exam with its runs, stored file and images"),
    QStringLiteral("Usage: quizmere-cli delete CODE [--yes]\n"
                   "Removes the imported exam with this unique code (or, when no exam has it as\n"
                   "unique code, the one exam with this exam code) as the program does: its library\n"
                   "row, every stored run of it, paused and finished, its stored exam file and its\n"
                   "image directory. Asks for confirmation unless --yes is given; without a terminal\n"
                   "--yes is required. Prints what was removed. Exits with status 1 when the exam\n"
                   "is not found, the deletion is declined or a step fails; the exam then stays in\n"
                   "the library, and deleting it again removes the rest. Waits for an import of\n"
                   "the same exam in another process to finish.\n\n"
                   "  --yes   delete without asking\n\n"
                   "Example:\n"
                   "  quizmere-cli delete 3f9a1c2e-az900 --yes\n"),
    deleteExam,
});

} // namespace
