// SPDX-License-Identifier: GPL-3.0-or-later
// The questions missed most: ranking an exam of 1,000 questions over 200 finished runs whose
// outcomes are kept, beside decoding one stored run (what every ranking would cost per run
// without them), in one process. Also the first fill of the outcomes of runs stored without
// them: its whole time and the longest time the event loop waited meanwhile. Targets: the
// ranking within 100 ms, no wait of the event loop above 50 ms.
//   bench_missedranking [RUNS [QUESTIONS [ROUNDS]]]   (defaults 200, 1000 and 7)
#include "BenchData.h"
#include "BenchTiming.h"

#include "core/app/AppSettings.h"
#include "core/common/SyncWait.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/EncryptUtils.h"
#include "core/mistakes/MissedRanking.h"
#include "core/mistakes/RunOutcomes.h"
#include "core/session/InitExam.h"
#include "core/store/DbHelper.h"
#include "core/store/ExamRepository.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <exception>

using BenchTiming::bestMilliseconds;

namespace {

// Stores `runs` finished runs of the exam, each with about a quarter of its questions answered
// wrongly (the others rightly), without kept outcomes. Gives one of the stored copies.
QString storeRuns(const Exam &exam, int runs)
{
    QRandomGenerator random(20261214);
    EncryptUtils::initAes(AppSettings::current().examKey);
    const AesEcbCipher cipher = EncryptUtils::currentCipher();
    QString oneCopy;
    QSqlDatabase db = DbHelper::instance().database();
    db.transaction();
    for (int i = 0; i < runs; ++i) {
        const Exam run = exam.clone();
        for (const QuestionPtr &question : run.Questions) {
            question->selectedOptions.clear();
            question->selectedOption = question->ChoicesItems[random.bounded(4) == 0 ? 1 : 0];
        }
        ExamHistory record;
        record.exam_uniquecode = exam.UniqueCode;
        record.exam_code = exam.ExamCode;
        record.exam_test_datetime = 1709629000000 + i * 86400000LL;
        record.exam_import_date = *record.exam_test_datetime + 3600000;
        record.exam_test_uniquecode = InitExam::testUniqueCode(exam.UniqueCode, record.exam_test_datetime);
        record.not_finish = 0;
        record.exam_count = run.Questions.size();
        record.full_exam = AxoHandle::jsonEncode(cipher, run);
        DbHelper::instance().insertExamHistory(record);
        if (i == 0)
            oneCopy = *record.full_exam;
    }
    db.commit();
    return oneCopy;
}

struct FillFigures
{
    double total = 0;
    double longestWait = 0;
    qsizetype filled = 0;
};

// The first fill, with a 1 ms timer telling how long the event loop was kept from it.
FillFigures firstFill(const QString &code)
{
    QElapsedTimer sinceTick;
    double longest = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, double(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
    });
    QElapsedTimer total;
    total.start();
    sinceTick.start();
    ticker.start();
    FillFigures figures;
    figures.filled = SyncWait::wait(MissedRanking::fill(code)).kept;
    figures.total = double(total.nsecsElapsed()) / 1e6;
    ticker.stop();
    figures.longestWait = std::max(longest, double(sinceTick.nsecsElapsed()) / 1e6);
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200;
    const int questions = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000;
    const int rounds = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 7;
    if (runs <= 0 || questions <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: bench_missedranking [RUNS [QUESTIONS [ROUNDS]]]\n");
        return 2;
    }
    QTemporaryDir dir;
    BenchData::useDirectory(dir);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));

    try {
        const Exam exam = BenchData::choiceExam(questions);
        const QString code = exam.UniqueCode.value();
        const QString copy = storeRuns(exam, runs);

        const FillFigures fill = firstFill(code);
        if (fill.filled != runs || !RunOutcomes::missing(code).isEmpty()) {
            std::fprintf(stderr, "bench_missedranking: filled %lld runs, expected %d\n",
                         static_cast<long long>(fill.filled), runs);
            return 1;
        }

        qsizetype ranked = 0;
        const double ranking = bestMilliseconds(rounds, [&] { ranked = MissedRanking::rank(exam, code, 20).size(); });
        EncryptUtils::initAes(AppSettings::current().examKey);
        const AesEcbCipher cipher = EncryptUtils::currentCipher();
        qsizetype decodedQuestions = 0;
        const double decodeOne =
            bestMilliseconds(rounds, [&] { decodedQuestions = AxoHandle::jsonDecode(cipher, copy).Questions.size(); });
        if (ranked != std::min<qsizetype>(20, questions) || decodedQuestions != questions) {
            std::fprintf(stderr, "bench_missedranking: ranked %lld, decoded %lld questions\n",
                         static_cast<long long>(ranked), static_cast<long long>(decodedQuestions));
            return 1;
        }

        std::printf("%d finished runs of a %d-question exam, best of %d rounds\n", runs, questions, rounds);
        std::printf("ranking (outcomes kept):      %9.2f ms   (target 100 ms)\n", ranking);
        std::printf("decoding one stored run:      %9.2f ms\n", decodeOne);
        std::printf("ranking / decoding one run:   %9.2f\n", ranking / decodeOne);
        std::printf("first fill of %d runs:       %9.2f ms\n", runs, fill.total);
        std::printf("longest event-loop wait:      %9.2f ms   (target 50 ms)\n", fill.longestWait);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench_missedranking: %s\n", error.what());
        return 1;
    }
    return 0;
}
