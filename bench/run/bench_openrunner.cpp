// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the runner on a stored run of 2,000 questions (decode the stored copy, continue the
// run, build the runner and show its first page) beside decoding the stored copy alone,
// interleaved in one process. Run by hand: QT_QPA_PLATFORM=offscreen bench_openrunner [rounds].

#include "BenchData.h"
#include "BenchTiming.h"

#include "core/app/AppSettings.h"
#include "core/app/Global.h"
#include "core/common/SyncWait.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/EncryptUtils.h"
#include "core/session/DecodeAXO.h"
#include "core/session/ExamSessionService.h"
#include "gui/navigation/Navigator.h"
#include "gui/questions/QuestionsWidget.h"
#include "gui/records/StoredRunOpener.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/ScreenFactory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

// A paused run of the exam at question 1,500, as the database hands it back.
ExamHistory storedRun(const Exam &exam)
{
    EncryptUtils::initAes(AppSettings::current().examKey);
    ExamHistory record;
    record.id = 1;
    record.exam_uniquecode = exam.UniqueCode;
    record.exam_code = exam.ExamCode;
    record.not_finish = 1;
    record.exam_count = exam.Questions.size();
    record.incomplete_count = 500;
    record.exam_setting = QStringLiteral(R"({"isRandom":false,"rangeIndexStart":1,"rangeIndexEnd":2000,"isShowanswer":false})");
    record.full_exam = AxoHandle::jsonEncode(EncryptUtils::currentCipher(), exam);
    return record;
}

// The decoded exam is handed out, so that freeing it is timed neither here nor in the next step
// (the runner keeps its exam too).
QCoro::Task<> decodeOnly(Exam &decoded)
{
    decoded = co_await DecodeAXO();
}

// What the paused list does on Continue once it has read the row (the runner's frame is built
// while the copy decodes), then the runner shown with its first page.
void openRunner(ScreenFactory &screens, AppRoot &root, const ExamHistory &record)
{
    if (!SyncWait::wait(StoredRunOpener::openRecord(screens, root.navigator(), record)))
        qFatal("the runner did not open");
    QWidget *runner = root.navigator()->current();
    runner->findChild<QuestionsWidget *>()->repaint();
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
    QTextStream out(stdout);

    QTemporaryDir dir;
    BenchData::useDirectory(dir);
    Global::init();

    const Exam exam = BenchData::choiceExam(2000);
    const ExamHistory record = storedRun(exam);
    ScreenFactory screens(ExamSessionService::instance());
    AppRoot root(screens, screens.mainPage(0, std::nullopt)); // not logged in: the login screen stays below
    root.resize(1280, 800);
    root.show();
    QCoreApplication::processEvents();

    // Warm-up.
    ExamSessionService::instance().ready({.examHistory = record});
    Exam warm;
    SyncWait::wait(decodeOnly(warm));
    openRunner(screens, root, record);
    root.navigator()->pop();

    QList<double> decodeMs;
    QList<double> openMs;
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        ExamSessionService::instance().ready({.examHistory = record});
        Exam decoded;
        timer.start();
        SyncWait::wait(decodeOnly(decoded));
        decodeMs.append(timer.nsecsElapsed() / 1e6);

        timer.start();
        openRunner(screens, root, record);
        openMs.append(timer.nsecsElapsed() / 1e6);
        root.navigator()->pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    out << "stored run of " << exam.Questions.size() << " questions, AXO text " << record.full_exam->size()
        << " characters, " << rounds << " rounds\n";
    out << QStringLiteral("decode alone: median %1 ms\n").arg(BenchTiming::median(decodeMs), 0, 'f', 2);
    out << QStringLiteral("open the runner (decode, continue, build, first page): median %1 ms\n").arg(BenchTiming::median(openMs), 0, 'f', 2);
    out << QStringLiteral("ratio: %1 (target at most 1.5)\n").arg(BenchTiming::median(openMs) / BenchTiming::median(decodeMs), 0, 'f', 2);
    return 0;
}
