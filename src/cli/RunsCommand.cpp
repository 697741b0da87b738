// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliCommand.h"
#include "CliOutput.h"
#include "TextTable.h"
#include "TrendLine.h"

#include "core/common/Common.h"
#include "core/progress/ProgressSeries.h"
#include "core/scoring/ScoreText.h"
#include "core/session/RunCountdown.h"
#include "core/store/DbHelper.h"
#include "core/store/ExamRepository.h"
#include "core/common/SyncWait.h"
#include "core/store/ExamCode.h"

#include <QCommandLineParser>
#include <QLoggingCategory>

#include <exception>

namespace {

// "(answered/count)" for a paused run, "NN.N%" for a finished one, as the history screen shows.
QString result(const ExamHistory &run)
{
    // A missing flag counts as 0, so such a run is shown as finished. timeLimit() and the STATE
    // column test it the same way, and the three must agree or a row would contradict itself.
    if (run.not_finish.value_or(0) == 1) {
        // The record holds the unanswered questions, so the answered ones are the difference: 60
        // questions with 12 incomplete give "(48/60)". Missing counts are taken as 0.
        const qint64 count = run.exam_count.value_or(0);
        return QStringLiteral("(%1/%2)").arg(count - run.incomplete_count.value_or(0)).arg(count);
    }
    return ScoreText::format(run.score()) + QLatin1Char('%');
}

// A timed run's limit with the time left (paused) or used (finished): "45:00 of 90:00 left".
// Empty for an untimed run.
QString timeLimit(const ExamHistory &run)
{
    // No stored time means an untimed run, and its cell in the table stays empty.
    const std::optional<RunCountdown::StoredTime> time = RunCountdown::storedTime(run);
    if (!time)
        return {};
    const QString limit = RunCountdown::minutesSeconds(time->limitSec);
    // The limit fills the second place in both texts; only the first differs. A limit of 3600
    // seconds with 750 left reads "12:30 of 60:00 left".
    if (run.not_finish.value_or(0) == 1)
        return QStringLiteral("%1 of %2 left").arg(RunCountdown::minutesSeconds(time->leftSec), limit);
    return QStringLiteral("%1 of %2 used").arg(RunCountdown::minutesSeconds(time->usedSec()), limit);
}

// Picks the query by state, narrows the records by exam code in memory, then prints a table and,
// for one exam, a trend line. Returns 2 for bad arguments, 1 when the query throws, and 0
// otherwise, also when nothing matches.
int runs(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption paused(QStringLiteral("paused"));
    const QCommandLineOption finished(QStringLiteral("finished"));
    const QCommandLineOption exam(QStringLiteral("exam"), QString(), QStringLiteral("CODE"));
    parser.addOptions({paused, finished, exam});
    // "runs" fills the program name's place, which the parser skips. A positional argument is
    // refused too, so "runs AZ-900" fails instead of listing the runs of every exam.
    if (!parser.parse(QStringList{QStringLiteral("runs")} + arguments) || !parser.positionalArguments().isEmpty()
        || (parser.isSet(paused) && parser.isSet(finished))) {
        // The parser has no error text when the arguments parsed but broke one of the other two
        // rules, hence the general wording.
        const QString problem = parser.errorText().isEmpty() ? QStringLiteral("bad arguments") : parser.errorText();
        CliOutput::err(QStringLiteral("quizmere-cli runs: %1; see 'quizmere-cli runs --help'\n").arg(problem));
        return 2;
    }
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));

    QList<ExamHistory> records;
    try {
        // --paused and --finished each have a query of their own; without either, one query brings
        // both kinds. The call blocks until the result is there, and a failure arrives as an
        // exception.
        ExamRepository &repository = ExamRepository::instance();
        if (parser.isSet(paused))
            records = SyncWait::wait(repository.queryPausedExamsHistory());
        else if (parser.isSet(finished))
            records = SyncWait::wait(repository.queryDoneExamsHistory());
        else
            records = SyncWait::wait(repository.queryAllExamsHistoryWithCopies());
    } catch (const std::exception &error) {
        CliOutput::err(QStringLiteral("quizmere-cli runs: %1\n").arg(QString::fromUtf8(error.what())));
        return 1;
    }
    // Asked for once the query is done and before the --exam filter, so these rows are reported
    // whatever exam was named. They go to the error output, apart from the table, and do not
    // change the exit status.
    for (const UnreadableRow &row : DbHelper::instance().lastUnreadableRows())
        CliOutput::err(QStringLiteral("quizmere-cli runs: not listed, cannot be read: %1\n").arg(row.describe()));
    if (parser.isSet(exam)) {
        const QString code = parser.value(exam);
        // A run is dropped only when neither of its codes matches, so either kind of code can be
        // given. removeIf() keeps the order of the remaining records, and the table relies on that
        // for its order.
        records.removeIf([&code](const ExamHistory &run) {
            return !ExamCode::same(run.exam_uniquecode, code) && !ExamCode::same(run.exam_code, code);
        });
    }
    // An empty list is a normal answer with status 0. Returning here also means the trend line is
    // not asked to describe an empty list.
    if (records.isEmpty()) {
        CliOutput::out(QStringLiteral("No runs.\n"));
        return 0;
    }
    // The heading is simply the first row, so it is aligned with the data. A new column needs a
    // cell here and one at the same place in the loop below.
    QList<QStringList> rows{{QStringLiteral("ID"), QStringLiteral("EXAM"), QStringLiteral("STATE"),
                             QStringLiteral("RESULT"), QStringLiteral("TIME LIMIT"), QStringLiteral("STARTED")}};
    for (const ExamHistory &run : records) {
        // Missing fields become 0 or empty text, which keeps six cells in the row whatever the
        // record lacks.
        rows.append({QString::number(run.id.value_or(0)), run.exam_code.value_or(QString()),
                     run.not_finish.value_or(0) == 1 ? QStringLiteral("paused") : QStringLiteral("finished"),
                     result(run), timeLimit(run), Common::formatDatetimeEn(run.exam_test_datetime.value_or(0))});
    }
    CliOutput::out(TextTable::aligned(rows));
    // One exam's finished runs end with how its scores went.
    if (parser.isSet(exam) && !parser.isSet(paused))
        CliOutput::out(TrendLine::text(ProgressSeries::pointsOf(records), TrendLine::utf8Terminal()));
    return 0;
}

// Registers the command as a side effect of initialising the constant, before main() runs.
const bool registered = CliCommandRegistry::add({
    QStringLiteral("runs"),
    QStringLiteral("list the stored exam runs, newest first"),
    QStringLiteral("Usage: quizmere-cli runs [--paused | --finished] [--exam CODE]\n"
                   "Lists the stored runs, newest first: id, exam code, paused or finished, the\n"
                   "progress of a paused run \"(answered/count)\" or the score of a finished one,\n"
                   "for a timed run its limit with the time left or used (\"12:30 of 60:00 left\"),\n"
                   "and the start date as the history screen shows it. With --exam (and without\n"
                   "--paused) a last line tells how the exam's scores went over its last 20\n"
                   "finished runs: first and last score, the best, rising, falling or steady, and\n"
                   "on a UTF-8 terminal a sparkline of the scores.\n\n"
                   "  --paused      only paused runs\n"
                   "  --finished    only finished runs\n"
                   "  --exam CODE   only runs of the exam with this unique code or exam code\n\n"
                   "Exits with status 1 when the database cannot be read.\n\n"
                   "Example:\n"
                   "  quizmere-cli runs --paused --exam AZ-900\n"),
    runs,
});

} // namespace
