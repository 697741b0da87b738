// Opening the runner on a stored run of 2,000 questions (decode the stored copy, continue the
// run, build the runner and show its first page) beside decoding the stored copy alone,
// interleaved in one process. Run by hand: QT_QPA_PLATFORM=offscreen bench_openrunner [rounds].

#include "core/app/AppSettings.h"
#include "core/app/Global.h"
#include "core/common/SyncWait.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/EncryptUtils.h"
#include "core/session/DecodeAXO.h"
#include "core/session/ExamSessionService.h"
#include "gui/questions/QuestionsWidget.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/Navigator.h"
#include "gui/shell/ScreenFactory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <numeric>

namespace {

Exam makeExam(int count)
{
    Exam exam;
    exam.ExamTitle = QStringLiteral("Benchmark exam");
    exam.ExamCode = QStringLiteral("BENCH-1");
    exam.ExamVersion = QStringLiteral("1.0");
    exam.UniqueCode = QStringLiteral("BENCH-1");
    const QString ask = QStringLiteral("Which of the following statements about the configuration is true? ").repeated(4);
    const QString explanation = QStringLiteral("The answer follows from the documentation of the service. ").repeated(5);
    for (int i = 1; i <= count; ++i) {
        auto question = std::make_shared<Questions>();
        question->ID = i;
        question->QuestionType = i % 10 == 0 ? Questions::multipleChoice : Questions::singleChoice;
        question->AskHtml = ask + QString::number(i);
        question->Explanation = explanation;
        for (const char *label : {"A", "B", "C", "D"}) {
            ChoicesItems choice;
            choice.ChoiceLabel = QString::fromLatin1(label);
            choice.ChoiceText = QStringLiteral("An answer choice of moderate length, option ") + choice.ChoiceLabel.value();
            choice.IsCorrect = choice.ChoiceLabel == QStringLiteral("A");
            question->ChoicesItems.append(choice);
        }
        if (i % 3 != 0)
            question->selectedOption = question->ChoicesItems[i % 4];
        exam.Questions.append(question);
    }
    return exam;
}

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

QCoro::Task<> decodeOnly()
{
    const Exam exam = co_await DecodeAXO();
    Q_UNUSED(exam);
}

// What the paused list does on Continue, then the runner shown with its first page.
void openRunner(AppRoot &root, const ExamHistory &record)
{
    ExamSessionService::instance().reset();
    ExamSessionService::instance().ready({.examHistory = record});
    const ExamSetting setting = ExamSetting::fromMap(Global::initExam.examHistory.examSetting());
    const Exam exam = SyncWait::wait(DecodeAXO());
    ExamSessionService::instance().continueStart(exam, setting);
    root.navigator()->push(ScreenFactory::testMainPage());
    QWidget *runner = root.navigator()->current();
    runner->findChild<QuestionsWidget *>()->repaint();
    QCoreApplication::processEvents();
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
    QTextStream out(stdout);

    QTemporaryDir dir;
    qputenv("QUIZMERE_DATA_DIR", dir.filePath(QStringLiteral("data")).toUtf8());
    qputenv("QUIZMERE_CONFIG", dir.filePath(QStringLiteral("quizmere.conf")).toUtf8());
    qunsetenv("QUIZMERE_EXAM_KEY");
    AppSettings::reload();
    Global::init();

    const Exam exam = makeExam(2000);
    const ExamHistory record = storedRun(exam);
    AppRoot root(ScreenFactory::mainPage(0, std::nullopt)); // not logged in: the login screen stays below
    root.resize(1280, 800);
    root.show();
    QCoreApplication::processEvents();

    // Warm-up.
    Global::initExam.ready(record, std::nullopt);
    SyncWait::wait(decodeOnly());
    openRunner(root, record);
    root.navigator()->pop();

    QList<double> decodeMs;
    QList<double> openMs;
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        Global::initExam.ready(record, std::nullopt);
        timer.start();
        SyncWait::wait(decodeOnly());
        decodeMs.append(timer.nsecsElapsed() / 1e6);

        timer.start();
        openRunner(root, record);
        openMs.append(timer.nsecsElapsed() / 1e6);
        root.navigator()->pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    out << "stored run of " << exam.Questions.size() << " questions, AXO text " << record.full_exam->size()
        << " characters, " << rounds << " rounds\n";
    out << QStringLiteral("decode alone: median %1 ms\n").arg(median(decodeMs), 0, 'f', 2);
    out << QStringLiteral("open the runner (decode, continue, build, first page): median %1 ms\n").arg(median(openMs), 0, 'f', 2);
    out << QStringLiteral("ratio: %1 (target at most 1.5)\n").arg(median(openMs) / median(decodeMs), 0, 'f', 2);
    return 0;
}
