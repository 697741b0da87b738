// The record lists with many stored runs, and the home screen with many exams, timed from
// making the screen to its first frame painted (QWidget::grab paints it whole), beside the
// sqlite3 tool running the list's SELECT on the same file with its output thrown away.
//   bench_recordlists [RUNS [FULL_EXAM_CHARACTERS [EXAMS]]]   (defaults 10000, 30720 and 200)
// Each figure is the best of several rounds. Build with -DCMAKE_BUILD_TYPE=Release.
#include "core/app/Global.h"
#include "core/common/SyncWait.h"
#include "core/store/DbHelper.h"
#include "core/store/ExamRepository.h"
#include "core/store/ListingQueries.h"
#include "gui/records/ExamHistoryPage.h"
#include "gui/records/RunListModel.h"
#include "gui/records/RunListPanel.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/MainPage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <malloc.h>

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

void fillExams(int exams, int fullExamCharacters)
{
    QSqlDatabase db = DbHelper::instance().database();
    db.transaction();
    for (int i = 0; i < exams; ++i) {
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
    }
    db.commit();
}

void fillRuns(int runs, int fullExamCharacters)
{
    QSqlDatabase db = DbHelper::instance().database();
    db.transaction();
    for (int i = 0; i < runs; ++i) {
        ExamHistory run;
        run.exam_uniquecode = QStringLiteral("exam-%1").arg(i % 25);
        run.exam_test_uniquecode = QStringLiteral("0cc175b9c0f1b6a831c399e2697726%1").arg(i % 100, 2, 10, QLatin1Char('0'));
        run.exam_code = QStringLiteral("AZ-%1").arg(100 + i % 25);
        run.exam_version = QStringLiteral("1.0");
        run.exam_title = QStringLiteral("Microsoft Azure Fundamentals, practice set %1").arg(i % 25);
        run.exam_imagepath = QStringLiteral("/home/user/.local/share/Quizmere/axodata/imgs/exam-%1").arg(i % 25);
        run.exam_import_date = 1709629620000 + i;
        run.exam_test_datetime = 1709629000000 + i * 60000LL;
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
        run.test_range = QStringLiteral("1-40");
        run.exam_count = 40;
        run.exam_setting = QStringLiteral(R"({"isRandom":false,"rangeIndexStart":1,"rangeIndexEnd":40,"isShowanswer":false})");
        DbHelper::instance().insertExamHistory(run);
    }
    db.commit();
}

size_t heapInUse()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

double sqlite3Milliseconds(const QString &sqlite3, const QString &sql)
{
    bool failed = false;
    const double best = bestMilliseconds([&] {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(sqlite3, {DbHelper::databasePath(), sql});
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            failed = true;
    });
    if (failed)
        throw std::runtime_error("sqlite3 failed");
    return best;
}

// From the home screen made (its login check first) to its Exams tab painted.
double homeMilliseconds()
{
    return bestMilliseconds([] {
        AppRoot root(new MainPage);
        root.resize(1280, 800);
        root.show();
        root.grab();
    });
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const int fullExamCharacters = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 30720;
    const int exams = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 200;
    if (runs <= 0 || fullExamCharacters < 0 || exams <= 0) {
        std::fprintf(stderr, "usage: bench_recordlists [RUNS [FULL_EXAM_CHARACTERS [EXAMS]]]\n");
        return 2;
    }
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite3.isEmpty()) {
        std::fprintf(stderr, "bench_recordlists: the sqlite3 tool is not installed\n");
        return 1;
    }
    QTemporaryDir data;
    qputenv("QUIZMERE_DATA_DIR", data.path().toUtf8());
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    Global::init();
    Global::user.login = QStringLiteral("bench@example.com");
    Global::user.lastLogin = Timestamp::now();

    try {
        fillExams(exams, fullExamCharacters);
        const double homeWithExams = homeMilliseconds();
        fillRuns(runs, fullExamCharacters);
        const double homeWithRuns = homeMilliseconds();

        qsizetype shown = 0;
        const double page = bestMilliseconds([&shown] {
            ExamHistoryPage screen;
            screen.resize(1280, 800);
            screen.show();
            screen.grab();
            shown = screen.panel()->model()->rowCount();
        });
        if (shown != runs) {
            std::fprintf(stderr, "bench_recordlists: listed %lld runs, expected %d\n", static_cast<long long>(shown), runs);
            return 1;
        }
        const double listQuery = bestMilliseconds([] { SyncWait::wait(ListingQueries::runRows(ListingQueries::Runs::All)); });
        const double fullRows = bestMilliseconds([] { SyncWait::wait(ExamRepository::instance().queryAllExamsHistory()); });
        const QString listSql = QStringLiteral("SELECT %1 FROM exam_history ORDER BY id DESC")
                                    .arg(ListingQueries::runColumns().join(QLatin1String(", ")));
        const double tool = sqlite3Milliseconds(sqlite3, listSql);
        const double toolFull = sqlite3Milliseconds(sqlite3, QStringLiteral("SELECT * FROM exam_history ORDER BY id DESC"));

        const size_t before = heapInUse();
        size_t listBytes = 0;
        {
            const QList<ExamHistory> rows = SyncWait::wait(ListingQueries::runRows(ListingQueries::Runs::All));
            listBytes = heapInUse() - before;
        }
        const size_t beforeFull = heapInUse();
        size_t fullBytes = 0;
        {
            const QList<ExamHistory> rows = SyncWait::wait(ExamRepository::instance().queryAllExamsHistory());
            fullBytes = heapInUse() - beforeFull;
        }

        std::printf("%d runs and %d exams, full_exam %d characters, best of %d\n", runs, exams, fullExamCharacters, rounds);
        std::printf("history screen, query to first frame:  %8.1f ms\n", page);
        std::printf("  its query alone (list columns):      %8.1f ms\n", listQuery);
        std::printf("  sqlite3, the same SELECT:            %8.1f ms\n", tool);
        std::printf("  ratio: %.2f (target: at most 1.5)\n", page / tool);
        std::printf("full rows (queryAllExamsHistory):      %8.1f ms (sqlite3 SELECT *: %.1f ms)\n", fullRows, toolFull);
        std::printf("memory of the listed rows:             %8.2f MB (target: under 20; full rows %.1f MB)\n",
                    listBytes / 1e6, fullBytes / 1e6);
        std::printf("home screen to Exams tab painted, %d exams:          %8.1f ms\n", exams, homeWithExams);
        std::printf("the same with %d runs in the Paused and History tabs: %8.1f ms\n", runs, homeWithRuns);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench_recordlists: %s\n", error.what());
        return 1;
    }
    return 0;
}
