// Fills a fresh database with stored runs, then times ExamRepository::queryAllExamsHistory
// (the SELECT read straight into ExamHistory records) and DbHelper's untyped row maps against
// `sqlite3 FILE "SELECT ..."` with its output thrown away, on the same file in the same run.
//   bench_store [RUNS [FULL_EXAM_CHARACTERS]]   (defaults 10000 and 4096)
// Each figure is the best of several rounds. Build with -DCMAKE_BUILD_TYPE=Release.
#include "core/store/DbHelper.h"
#include "core/store/ExamRepository.h"
#include "core/common/SyncWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>

namespace {

constexpr int rounds = 7;

double bestMilliseconds(const std::function<void()> &work)
{
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

QString base64Text(int characters)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QString text(characters, Qt::Uninitialized);
    for (QChar &c : text)
        c = QLatin1Char(alphabet[QRandomGenerator::global()->bounded(64)]);
    return text;
}

void fill(int runs, int fullExamCharacters)
{
    QSqlDatabase db = DbHelper::instance().database();
    db.transaction();
    for (int i = 0; i < runs; ++i) {
        ExamHistory run;
        run.exam_uniquecode = QStringLiteral("exam-%1").arg(i % 25);
        run.exam_test_uniquecode = QStringLiteral("0cc175b9c0f1b6a831c399e2697726%1").arg(i % 100, 2, 10, QLatin1Char('0'));
        run.exam_code = QStringLiteral("AZ-%1").arg(900 + i % 25);
        run.exam_version = QStringLiteral("1.0");
        run.exam_title = QStringLiteral("Microsoft Azure Fundamentals, practice set %1").arg(i % 25);
        run.exam_imagepath = QStringLiteral("/home/user/.local/share/Quizmere/axodata/imgs/exam-%1").arg(i % 25);
        run.exam_import_date = 1709629620000 + i;
        run.exam_test_datetime = 1709629000000 + i;
        run.elapsed_sec = 600 + i % 3000;
        run.passing_score = 0;
        run.candidate_score = 0;
        run.not_finish = i % 3 == 0 ? 1 : 0;
        run.full_exam_is_saved = 1;
        run.full_exam = base64Text(fullExamCharacters);
        run.full_exam_answer = QString();
        run.exam_filename = QStringLiteral("/home/user/.local/share/Quizmere/axodata/az%1.axo").arg(i % 25);
        run.incorrect_count = i % 40;
        run.marked_count = 0;
        run.incomplete_count = run.not_finish == 1 ? i % 40 : 0;
        run.test_mode = 1;
        run.test_range = QStringLiteral("0-39");
        run.exam_count = 40;
        run.exam_setting = QStringLiteral(R"({"isRandom":false,"rangeIndexStart":0,"rangeIndexEnd":39,"isShowanswer":false})");
        DbHelper::instance().insertExamHistory(run);
    }
    db.commit();
}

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
        fill(runs, fullExamCharacters);
        qsizetype read = 0;
        const double ours = bestMilliseconds([&read] {
            read = SyncWait::wait(ExamRepository::instance().queryAllExamsHistory()).size();
        });
        if (read != runs) {
            std::fprintf(stderr, "bench_store: read %lld runs, expected %d\n", static_cast<long long>(read), runs);
            return 1;
        }
        const double rowsOnly = bestMilliseconds([] { DbHelper::instance().queryAllExamsHistory(); });
        bool toolFailed = false;
        const double tool = bestMilliseconds([&] {
            QProcess process;
            process.setStandardOutputFile(QProcess::nullDevice());
            process.start(sqlite3, {DbHelper::databasePath(), QStringLiteral("SELECT * FROM exam_history ORDER BY id DESC")});
            if (!process.waitForFinished(-1) || process.exitCode() != 0)
                toolFailed = true;
        });
        if (toolFailed) {
            std::fprintf(stderr, "bench_store: sqlite3 failed\n");
            return 1;
        }
        std::printf("%d runs, full_exam %d characters, database with its log %.1f MB, best of %d\n", runs, fullExamCharacters,
                    // Rows not yet copied from the write-ahead log are in the -wal file.
                    (QFileInfo(DbHelper::databasePath()).size() + QFileInfo(DbHelper::databasePath() + QStringLiteral("-wal")).size()) / 1e6,
                    rounds);
        std::printf("queryAllExamsHistory + fromMap: %8.1f ms\n", ours);
        std::printf("DbHelper's row maps alone:       %8.1f ms\n", rowsOnly);
        std::printf("sqlite3 SELECT (incl. start-up): %8.1f ms\n", tool);
        std::printf("ratio: %.2f (target: at most 2)\n", ours / tool);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench_store: %s\n", error.what());
        return 1;
    }
    return 0;
}
