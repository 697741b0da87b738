// SPDX-License-Identifier: GPL-3.0-or-later
// Fills a fresh database with stored runs, then times ExamRepository::queryAllExamsHistory
// (the listed columns read straight into ExamHistory records) and the same SELECT into untyped
// rows against `sqlite3 FILE "SELECT ..."` with its output thrown away, on the same file in the
// same run; then the whole rows with their stored copies against the tool's `SELECT *`.
//   bench_store [RUNS [FULL_EXAM_CHARACTERS]]   (defaults 10000 and 4096)
// Each figure is the best of several rounds. Build with -DCMAKE_BUILD_TYPE=Release.
#include "BenchData.h"
#include "BenchTiming.h"

#include "core/store/DbHelper.h"
#include "core/store/ExamHistory.h"
#include "core/store/ExamRepository.h"
#include "core/store/SqliteRowReader.h"
#include "core/common/SyncWait.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>

using BenchData::fillRuns;
using BenchData::sqlite3Milliseconds;
using BenchTiming::bestMilliseconds;

namespace {

constexpr int rounds = 7;

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const int fullExamCharacters = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 4096;
    if (runs <= 0 || fullExamCharacters < 0) {
        std::fprintf(stderr, "usage: bench_store [RUNS [FULL_EXAM_CHARACTERS]]\n");
        return 2;
    }
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite3.isEmpty()) {
        std::fprintf(stderr, "bench_store: the sqlite3 tool is not installed\n");
        return 1;
    }
    QTemporaryDir data;
    qputenv("QUIZMERE_DATA_DIR", data.path().toUtf8());
    // The list queries write a debug line each time.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));

    try {
        fillRuns(runs, fullExamCharacters);
        qsizetype read = 0;
        const double ours = bestMilliseconds(rounds, [&read] {
            read = SyncWait::wait(ExamRepository::instance().queryAllExamsHistory()).size();
        });
        qsizetype readWhole = 0;
        const double oursWhole = bestMilliseconds(rounds, [&readWhole] {
            readWhole = SyncWait::wait(ExamRepository::instance().queryAllExamsHistoryWithCopies()).size();
        });
        if (read != runs || readWhole != runs) {
            std::fprintf(stderr, "bench_store: read %lld and %lld runs, expected %d\n", static_cast<long long>(read),
                         static_cast<long long>(readWhole), runs);
            return 1;
        }
        const QString select = QStringLiteral("SELECT %1 FROM exam_history ORDER BY id DESC")
                                   .arg(ExamHistory::listedColumns().join(QLatin1String(", ")));
        const QString selectAll = QStringLiteral("SELECT * FROM exam_history ORDER BY id DESC");
        const double rowsOnly =
            bestMilliseconds(rounds, [&select] { SqliteRowReader::select(DbHelper::instance().database(), select, {}); });
        const double tool = sqlite3Milliseconds(rounds, sqlite3, select);
        const double toolAll = sqlite3Milliseconds(rounds, sqlite3, selectAll);
        std::printf("%d runs, full_exam %d characters, database with its log %.1f MB, best of %d\n", runs, fullExamCharacters,
                    // Rows not yet copied from the write-ahead log are in the -wal file.
                    (QFileInfo(DbHelper::databasePath()).size() + QFileInfo(DbHelper::databasePath() + QStringLiteral("-wal")).size()) / 1e6,
                    rounds);
        std::printf("queryAllExamsHistory (the listed columns): %8.1f ms\n", ours);
        std::printf("the same SELECT into untyped rows:         %8.1f ms\n", rowsOnly);
        std::printf("sqlite3, the same SELECT (incl. start-up): %8.1f ms\n", tool);
        std::printf("ratio: %.2f (target: at most 2)\n", ours / tool);
        std::printf("whole rows (queryAllExamsHistoryWithCopies): %.1f ms, sqlite3 SELECT *: %.1f ms, ratio %.2f\n", oursWhole,
                    toolAll, oursWhole / toolAll);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench_store: %s\n", error.what());
        return 1;
    }
    return 0;
}
