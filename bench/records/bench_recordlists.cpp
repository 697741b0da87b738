// SPDX-License-Identifier: GPL-3.0-or-later
// The record lists with many stored runs, and the home screen with many exams, timed from
// making the screen to its first frame painted (QWidget::grab paints it whole), beside the
// sqlite3 tool running the list's SELECT on the same file with its output thrown away.
//   bench_recordlists [RUNS [FULL_EXAM_CHARACTERS [EXAMS]]]   (defaults 10000, 30720 and 200)
// Each figure is the best of several rounds. Build with -DCMAKE_BUILD_TYPE=Release.
#include "BenchData.h"
#include "BenchTiming.h"

#include "core/common/SyncWait.h"
#include "core/store/DbHelper.h"
#include "core/store/ExamRepository.h"
#include "core/store/ListingQueries.h"
#include "gui/records/ExamHistoryPage.h"
#include "gui/records/RunListModel.h"
#include "gui/records/RunListPanel.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/MainPage.h"
#include "core/session/ExamSessionService.h"
#include "gui/shell/ScreenFactory.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>
#include <exception>

using BenchData::base64Text;
using BenchData::fillRuns;
using BenchData::sqlite3Milliseconds;
using BenchTiming::bestMilliseconds;

namespace {

constexpr int rounds = 7;

// Stores exams that differ in their unique code, each with a full_exam text of the given length,
// which makes up most of the row at the default size. Lengths cycle from 40 to 119 questions: i =
// 85 gives 45.
void fillExams(int exams, int fullExamCharacters)
{
    BenchData::insertInOneTransaction(exams, [fullExamCharacters](int i) {
        ExamList exam;
        exam.exam_uniquecode = QStringLiteral("exam-%1").arg(i);
        exam.exam_code = QStringLiteral("AZ-%1").arg(100 + i);
        exam.exam_version = QStringLiteral("Microsoft Azure practice set %1").arg(i);
        exam.exam_title = QStringLiteral("Microsoft Azure Fundamentals, practice set %1").arg(i);
        exam.exam_filename = QStringLiteral("/home/user/.local/share/Quizmere/axodata/az%1.axo").arg(i);
        exam.exam_imagepath = QStringLiteral("/home/user/.local/share/Quizmere/axodata/imgs/exam-%1").arg(i);
        exam.full_exam = base64Text(fullExamCharacters);
        exam.exam_import_date = 1709629620000 + i;
        exam.exam_length = 40 + i % 80;
        DbHelper::instance().insertExam(exam);
    });
}

// Bytes handed out by malloc and not yet freed, as glibc counts them. One reading means little;
// the difference between two readings shows what was kept in between.
size_t heapInUse()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// Built at the first call, which comes after QApplication exists and the data directory is set. A
// plain global would be constructed before main. Every round shares the one factory.
ScreenFactory &screens()
{
    static ScreenFactory factory(ExamSessionService::instance());
    return factory;
}

// From the home screen made (its login check first) to its Exams tab painted.
double homeMilliseconds()
{
    return bestMilliseconds(rounds, [] {
        AppRoot root(screens(), screens().mainPage());
        root.resize(1280, 800);
        root.show();
        root.grab();
    });
}

} // namespace

int main(int argc, char *argv[])
{
    // Only a session with no display falls back to offscreen; otherwise real windows open. It must
    // precede QApplication.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const int fullExamCharacters = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 30720;
    const int exams = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 200;
    // Text that is not a number reads as 0, so it is refused for RUNS and EXAMS, while for
    // FULL_EXAM_CHARACTERS 0 is a valid size.
    if (runs <= 0 || fullExamCharacters < 0 || exams <= 0) {
        std::fprintf(stderr, "usage: bench_recordlists [RUNS [FULL_EXAM_CHARACTERS [EXAMS]]]\n");
        return 2;
    }
    // Looked up before the database is filled, so a missing tool ends the program at once and not
    // after a long fill.
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite3.isEmpty()) {
        std::fprintf(stderr, "bench_recordlists: the sqlite3 tool is not installed\n");
        return 1;
    }
    QTemporaryDir data;
    BenchData::useDirectorySignedIn(data);

    try {
        // The order matters: the home screen is timed with exams only, then the runs are added and
        // it is timed again, so the two figures differ by what the runs cost.
        fillExams(exams, fullExamCharacters);
        const double homeWithExams = homeMilliseconds();
        fillRuns(runs, fullExamCharacters);
        const double homeWithRuns = homeMilliseconds();

        qsizetype shown = 0;
        const double page = bestMilliseconds(rounds, [&shown] {
            ExamHistoryPage screen(screens());
            screen.resize(1280, 800);
            screen.show();
            screen.grab();
            shown = screen.panel()->model()->rowCount();
        });
        // A list that holds only part of the runs would look fast, so a wrong row count ends the
        // program before any figure is printed.
        if (shown != runs) {
            std::fprintf(stderr, "bench_recordlists: listed %lld runs, expected %d\n", static_cast<long long>(shown), runs);
            return 1;
        }
        // The list's query without widgets or painting; set against the page's time, it shows how
        // much the screen itself adds.
        const double listQuery = bestMilliseconds(rounds, [] { SyncWait::wait(ListingQueries::runRows(ListingQueries::Runs::All)); });
        const double fullRows = bestMilliseconds(rounds, [] { SyncWait::wait(ExamRepository::instance().queryAllExamsHistoryWithCopies()); });
        // Takes its columns from the function the list's own query is named after, so the tool's
        // SELECT follows when a column is added there.
        const QString listSql = QStringLiteral("SELECT %1 FROM exam_history ORDER BY id DESC")
                                    .arg(ListingQueries::runColumns().join(QLatin1String(", ")));
        const double tool = sqlite3Milliseconds(rounds, sqlite3, listSql);
        const double toolFull = sqlite3Milliseconds(rounds, sqlite3, QStringLiteral("SELECT * FROM exam_history ORDER BY id DESC"));

        // Read after the timed rounds, so whatever they left allocated is in the base and not in
        // the result.
        const size_t before = heapInUse();
        size_t listBytes = 0;
        {
            const QList<ExamHistory> rows = SyncWait::wait(ListingQueries::runRows(ListingQueries::Runs::All));
            // Measured while the rows are still alive; they are freed at the end of this block,
            // before the full rows are loaded.
            listBytes = heapInUse() - before;
        }
        // A fresh base, because the query before may have left something allocated. By default the
        // full rows carry 10,000 x 30,720 = 307.2 million characters of full_exam.
        const size_t beforeFull = heapInUse();
        size_t fullBytes = 0;
        {
            const QList<ExamHistory> rows = SyncWait::wait(ExamRepository::instance().queryAllExamsHistoryWithCopies());
            fullBytes = heapInUse() - beforeFull;
        }

        std::printf("%d runs and %d exams, full_exam %d characters, best of %d\n", runs, exams, fullExamCharacters, rounds);
        std::printf("history screen, query to first frame:  %8.1f ms\n", page);
        std::printf("  its query alone (list columns):      %8.1f ms\n", listQuery);
        std::printf("  sqlite3, the same SELECT:            %8.1f ms\n", tool);
        // The screen's time includes painting, the tool's does not: 60 ms against 40 ms gives
        // 1.50, just within the target.
        std::printf("  ratio: %.2f (target: at most 1.5)\n", page / tool);
        std::printf("full rows (with the stored copies):    %8.1f ms (sqlite3 SELECT *: %.1f ms), ratio %.2f\n", fullRows, toolFull,
                    fullRows / toolFull);
        std::printf("memory of the listed rows:             %8.2f MB (target: under 20; full rows %.1f MB), ratio to full rows %.3f\n",
                    listBytes / 1e6, fullBytes / 1e6, double(listBytes) / double(fullBytes));
        // Both home screen figures are divided by the SELECT over the runs, even the one taken
        // before any run was stored, so the two ratios share one yardstick.
        std::printf("home screen to Exams tab painted, %d exams:          %8.1f ms, %.2f x the sqlite3 SELECT\n", exams,
                    homeWithExams, homeWithExams / tool);
        std::printf("the same with %d runs in the Paused and History tabs: %8.1f ms, %.2f x the sqlite3 SELECT\n", runs,
                    homeWithRuns, homeWithRuns / tool);
    } catch (const std::exception &error) {
        // A failure while filling, querying or painting ends here with status 1; wrong arguments
        // give 2.
        std::fprintf(stderr, "bench_recordlists: %s\n", error.what());
        return 1;
    }
    return 0;
}
