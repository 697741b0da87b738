// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a run of a 2,000-question exam (stamp, score, encode, write the row) beside encoding the
// same run exam alone and writing its row alone, interleaved in one process; the write-ahead
// log is checkpointed before each timed write (untimed, its time shown apart).
// Run by hand: bench_runsave [rounds].

#include "BenchData.h"
#include "BenchTiming.h"

#include "core/app/AppSettings.h"
#include "core/app/Global.h"
#include "core/common/SyncWait.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/EncryptUtils.h"
#include "core/session/ExamSessionService.h"
#include "core/session/RunSaver.h"
#include "core/store/DbHelper.h"
#include "core/store/ExamRepository.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

QCoro::Task<> encodeOnly(Exam exam)
{
    EncryptUtils::initAes(AppSettings::current().examKey);
    const QString text = co_await AxoHandle::jsonEncodeAXO(std::move(exam));
    Q_UNUSED(text);
}

QCoro::Task<> writeOnly(ExamHistory record)
{
    co_await ExamRepository::instance().insertExamHistory(std::move(record));
}

// Folds the write-ahead log back into the database file; gives its milliseconds. A row of this
// size fills most of the log's threshold, so the automatic checkpoint would fall on every second
// write: always on the same one of the two timed writes of a round. Run before each of them
// (untimed), neither pays it and both write into an empty log.
double checkpoint()
{
    QElapsedTimer timer;
    timer.start();
    QSqlQuery query(DbHelper::instance().database());
    if (!query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")))
        qWarning() << "checkpoint failed:" << query.lastError().text();
    return timer.nsecsElapsed() / 1e6;
}

QCoro::Task<> loadRuns(QList<ExamHistory> &into)
{
    into = co_await ExamRepository::instance().queryAllExamsHistoryWithCopies();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
    QTextStream out(stdout);

    QTemporaryDir dir;
    BenchData::useDirectory(dir);

    const Exam exam = BenchData::choiceExam(2000);
    ExamList row;
    row.exam_uniquecode = exam.UniqueCode;
    row.exam_code = exam.ExamCode;
    row.exam_length = exam.Questions.size();
    row.full_exam = QString();
    ExamSessionService::instance().ready({.examList = row});
    ExamSessionService::instance().start(exam, ExamSetting{false, 1, 2000, false});
    ExamSessionService::instance().goTo(1500);

    // Warm-up: opens the database and inserts the row; later saves update it.
    SyncWait::wait(encodeOnly(exam));
    SyncWait::wait(RunSaver::saveExamHistory(false, 1));

    QList<double> encodeMs;
    QList<double> saveMs;
    QList<double> writeMs;
    QList<double> checkpointMs;
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        SyncWait::wait(encodeOnly(Global::initExam.exam));
        encodeMs.append(timer.nsecsElapsed() / 1e6);
        checkpointMs.append(checkpoint());
        timer.start();
        SyncWait::wait(RunSaver::saveExamHistory(false, 1));
        saveMs.append(timer.nsecsElapsed() / 1e6);
        checkpointMs.append(checkpoint());
        timer.start();
        SyncWait::wait(writeOnly(Global::initExam.examHistory));
        writeMs.append(timer.nsecsElapsed() / 1e6);
    }

    QList<ExamHistory> rows;
    SyncWait::wait(loadRuns(rows));

    out << "run of " << exam.Questions.size() << " questions, AXO text "
        << (rows.isEmpty() ? 0 : rows.first().full_exam.value_or(QString()).size()) << " characters, " << rounds
        << " rounds, rows stored " << rows.size() << "\n";
    out << QStringLiteral("encode alone: median %1 ms, mean %2 ms\n").arg(BenchTiming::median(encodeMs), 0, 'f', 2).arg(BenchTiming::mean(encodeMs), 0, 'f', 2);
    out << QStringLiteral("save (stamp, score, encode, write): median %1 ms, mean %2 ms\n")
               .arg(BenchTiming::median(saveMs), 0, 'f', 2)
               .arg(BenchTiming::mean(saveMs), 0, 'f', 2);
    out << QStringLiteral("write of the stored row alone: median %1 ms, mean %2 ms\n")
               .arg(BenchTiming::median(writeMs), 0, 'f', 2)
               .arg(BenchTiming::mean(writeMs), 0, 'f', 2);
    out << QStringLiteral("log checkpoint before each timed write (untimed in both): median %1 ms\n")
               .arg(BenchTiming::median(checkpointMs), 0, 'f', 2);
    const double reference = BenchTiming::median(encodeMs) + BenchTiming::median(writeMs);
    out << QStringLiteral("save beside encode + write (medians): %1 ms vs %2 ms, %3 ms over the sum, ratio %4 (target: at most 5 ms over)\n")
               .arg(BenchTiming::median(saveMs), 0, 'f', 2)
               .arg(reference, 0, 'f', 2)
               .arg(BenchTiming::median(saveMs) - reference, 0, 'f', 2)
               .arg(BenchTiming::median(saveMs) / reference, 0, 'f', 2);
    return 0;
}
