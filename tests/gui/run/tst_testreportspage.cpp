// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunFixture.h"
#include "RunScreenTest.h"
#include "TestScreens.h"

#include "core/app/Global.h"
#include "core/common/Common.h"
#include "core/common/SyncWait.h"
#include "core/l10n/S.h"
#include "core/session/ExamSessionService.h"
#include "core/session/RunSaver.h"
#include "core/store/DbHelper.h"
#include "core/store/ExamRepository.h"
#include "gui/navigation/Navigator.h"
#include "gui/navigation/Toast.h"
#include "gui/runs/TestMainPage.h"
#include "gui/runs/TestReadyPage.h"
#include "gui/runs/TestReportsPage.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/theme/AppTheme.h"
#include "support/AccessibilityCheck.h"
#include "support/TestEnvironment.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QLabel>
#include <QProgressBar>
#include <QSqlQuery>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

// Checks the report shown after an exam run: its verdict, labels and time line, and the ways on
// from it to reviewing, retrying or retaking. The tests put a run into the shared session first,
// either by playing and saving one with finishRun() or by handing over a bare history record, and
// then open the page with openReport(). Assertions read the page's widgets, the navigator's screen
// stack and Global::initExam, which the report's buttons change. The order matters, since the page
// is built from the run that is current when it opens.
Q_DECLARE_METATYPE(ThemeLook)

using namespace RunFixture;

// Test slots run in declaration order, once per row where a _data slot exists. The helpers below
// them are not slots and so are not run as tests.
class TestTestReportsPage : public RunScreenTest
{
    Q_OBJECT

private slots:
    void verdict_data();
    void verdict();
    void mode_data();
    void mode();
    void takes_data();
    void takes();
    void openingSwitchesToReview();
    void examDetailsThenExitGoesHome();
    void retake_data();
    void retake();
    void controlsHaveNames();
    void timeLimitLine_data();
    void timeLimitLine();
    void actionsKeepTheReportsRun_data();
    void actionsKeepTheReportsRun();
    void retakeAfterAFailedReadStartsNothing();
    void nothingWrongLooksDisabledAndSaysWhy_data();
    void nothingWrongLooksDisabledAndSaysWhy();

private:
    TestReportsPage *openReport(qint64 takeSeconds = 0);
    // A finished run of the exam, saved as the runner saves it.
    void finishRun(const Exam &exam, int correctAnswers);

};

// Replaces m_root, which destroys the window of an earlier call along with its pages. There is no
// waiting here, as the report is expected to be current at once; the cast gives null if another
// screen is shown. takeSeconds is the duration the page displays.
TestReportsPage *TestTestReportsPage::openReport(qint64 takeSeconds)
{
    m_root = std::make_unique<AppRoot>(testScreens(), testScreens().testReportsPage(takeSeconds));
    m_root->resize(1000, 800);
    m_root->show();
    return qobject_cast<TestReportsPage *>(m_root->navigator()->current());
}

void TestTestReportsPage::nothingWrongLooksDisabledAndSaysWhy_data()
{
    // Needs the Q_DECLARE_METATYPE at the top of the file, because row values are stored by
    // metatype.
    QTest::addColumn<ThemeLook>("look");
    QTest::newRow("light") << ThemeLook::Light;
    QTest::newRow("dark") << ThemeLook::Dark;
    QTest::newRow("high contrast") << ThemeLook::HighContrast;
}

// Every question right: Review and Retry wrong answers are off, look it in every look, and say why.
void TestTestReportsPage::nothingWrongLooksDisabledAndSaysWhy()
{
    QFETCH(ThemeLook, look);
    AppTheme::use(look);
    const Exam exam = singleChoiceExam(3);
    finishRun(exam, 3);
    TestReportsPage *report = openReport();
    QVERIFY(QTest::qWaitForWindowExposed(m_root.get()));
    auto *details = report->findChild<QPushButton *>(QStringLiteral("examDetailsButton"));
    // Both buttons depend on there being a wrong answer, so with 3 of 3 right they share one state
    // and one explanation. The details button is checked afterwards as the contrast: enabled, with
    // no reason attached.
    for (const QString &name : {QStringLiteral("reviewWrongButton"), QStringLiteral("retryWrongButton")}) {
        auto *button = report->findChild<QPushButton *>(name);
        QVERIFY(!button->isEnabled());
        QCOMPARE(button->toolTip(), S::current().mistakes_nothing_wrong());
        QCOMPARE(button->accessibleDescription(), S::current().mistakes_nothing_wrong());
        // The same button enabled is drawn otherwise.
        const QImage disabled = button->grab().toImage();
        // Enabled by force, just to get a second picture of the same button; only a difference
        // between the two is required.
        button->setEnabled(true);
        QVERIFY(button->grab().toImage() != disabled);
    }
    QVERIFY(details->isEnabled());
    QVERIFY(details->accessibleDescription().isEmpty());
    // The look applies to the whole application, so later tests need Light back.
    AppTheme::use(ThemeLook::Light);
}

// Runs the whole exam in order, answers the first correctAnswers questions and leaves the rest
// open. Open questions count as incorrect, so 4 of 5 gives 80%. The count must not exceed the
// exam's size, as it indexes the questions directly. Waiting for the save matters, because the
// report shows what was stored.
void TestTestReportsPage::finishRun(const Exam &exam, int correctAnswers)
{
    startRun(importRow(exam), {false, 1, exam.Questions.size(), false});
    for (int i = 0; i < correctAnswers; ++i)
        answerCorrectly(*Global::initExam.exam.Questions[i]);
    SyncWait::wait(RunSaver::saveExamHistory(true, 42));
}

void TestTestReportsPage::verdict_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("incorrect");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("correct");
    QTest::addColumn<bool>("passed");
    // The pass mark is inclusive: 8 of 10 is exactly 80% and passes.
    QTest::newRow("80.0") << qint64(10) << qint64(2) << "80.0%" << "8/10" << true;
    // 10000 - 2001 = 7999 right gives 79.99%, which must neither pass nor be rounded up to 80.0%
    // on screen.
    QTest::newRow("79.99") << qint64(10000) << qint64(2001) << "79.99%" << "7999/10000" << false;
    QTest::newRow("36 of 40") << qint64(40) << qint64(4) << "90.0%" << "36/40" << true;
    QTest::newRow("all right") << qint64(3) << qint64(0) << "100.0%" << "3/3" << true;
    // With a count of zero there is nothing to divide by; the score is 0.0% and the run counts as
    // failed.
    QTest::newRow("no questions") << qint64(0) << qint64(0) << "0.0%" << "0/0" << false;
}

void TestTestReportsPage::verdict()
{
    QFETCH(qint64, count);
    QFETCH(qint64, incorrect);
    QFETCH(QString, score);
    QFETCH(QString, correct);
    QFETCH(bool, passed);
    ExamHistory record;
    record.exam_code = QStringLiteral("CLD-101");
    record.exam_count = count;
    record.incorrect_count = incorrect;
    // Only a history record is made ready, without questions, so the verdict has to come from the
    // two stored counts.
    ExamSessionService::instance().ready({.examHistory = record});
    TestReportsPage *report = openReport();
    QCOMPARE(report->scoreLabel()->text(), score);
    QCOMPARE(report->correctLabel()->text(), correct);
    QCOMPARE(report->passed(), passed);
    QCOMPARE(report->scoreColor(), passed ? QColor(0x4CAF50) : QColor(0xF44336));
    QCOMPARE(report->picture()->property("pictureName").toString(),
             passed ? QStringLiteral(":/images/passed.png") : QStringLiteral(":/images/failed.png"));
    // The name property alone would not show that the image resource was really found and loaded.
    QVERIFY(!report->picture()->pixmap().isNull());
    QCOMPARE(report->scoreBar()->styleSheet().contains(report->scoreColor().name()), true);
    QCOMPARE(report->findChild<QLabel *>(QStringLiteral("examCodeTest"))->text(), QStringLiteral("CLD-101  Test"));

    // A screen reader hears each value with its row's name, and the bar's value.
    const auto heard = [](QWidget *widget, QAccessible::Text text) {
        return QAccessible::queryAccessibleInterface(widget)->text(text);
    };
    QCOMPARE(heard(report->scoreLabel(), QAccessible::Name), S::current().Your_Score() + QStringLiteral(": ") + score);
    QCOMPARE(heard(report->correctLabel(), QAccessible::Name),
             S::current().Correct_answers() + QStringLiteral(": ") + correct);
    QCOMPARE(heard(report->scoreBar(), QAccessible::Name), S::current().Your_Score());
    // The bar's value in its range is the score's share: a screen reader says it as a percentage.
    QAccessibleValueInterface *bar = QAccessible::queryAccessibleInterface(report->scoreBar())->valueInterface();
    QVERIFY(bar);
    QCOMPARE(bar->minimumValue().toDouble(), 0.0);
    // chopped(1) drops the percent sign, so 79.99% is compared as 79.99. The bar's range must
    // therefore be fine enough for hundredths of a percent; a bar from 0 to 100 in whole steps
    // would fail that row.
    QCOMPARE(bar->currentValue().toDouble() / bar->maximumValue().toDouble() * 100, score.chopped(1).toDouble());
}

void TestTestReportsPage::mode_data()
{
    QTest::addColumn<qint64>("testMode"); // -1: absent
    QTest::addColumn<QString>("text");
    QTest::newRow("whole exam") << qint64(1) << "Entire Exam";
    QTest::newRow("a range") << qint64(0) << "Partial Exam";
    // For -1 the test makes no record ready, so test_mode has no value, and the report must fall
    // back to the whole exam.
    QTest::newRow("absent") << qint64(-1) << "Entire Exam";
}

void TestTestReportsPage::mode()
{
    QFETCH(qint64, testMode);
    QFETCH(QString, text);
    if (testMode >= 0) {
        ExamHistory record;
        record.test_mode = testMode;
        ExamSessionService::instance().ready({.examHistory = record});
    }
    QCOMPARE(openReport()->modeLabel()->text(), text);
}

void TestTestReportsPage::takes_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "00:00:00";
    // 3725 = 1 * 3600 + 2 * 60 + 5. In the next row 360000 / 3600 = 100, so hours do not wrap at
    // 24 and may take three digits.
    QTest::newRow("3725") << qint64(3725) << "01:02:05";
    QTest::newRow("360000") << qint64(360000) << "100:00:00";
}

void TestTestReportsPage::takes()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(openReport(seconds)->takesLabel()->text(), text);
}

void TestTestReportsPage::openingSwitchesToReview()
{
    finishRun(singleChoiceExam(5), 4);
    // Leaves the session on the last question, so that the position of 0 checked below can only
    // come from opening the report.
    ExamSessionService::instance().goTo(4);
    TestReportsPage *report = openReport();
    QCOMPARE(Global::initExam.currentQuestion, 0);
    QVERIFY(!Global::initExam.isModify);
    QCOMPARE(report->scoreLabel()->text(), QStringLiteral("80.0%"));
    // value() needs a date to be present, so this also relies on the save having filled it in.
    QCOMPARE(report->dateLabel()->text(),
             Common::formatDatetimeEn(Global::initExam.examHistory.exam_test_datetime.value()));
}

// Opens the finished run for reading: it begins at the first question and offers no submit button.
// The jump goes to index 2, the last of the three questions, where the exit button must be
// visible. Exit takes the runner off the stack and puts MainPage above the report.
void TestTestReportsPage::examDetailsThenExitGoesHome()
{
    finishRun(singleChoiceExam(3), 3);
    TestReportsPage *report = openReport();
    report->detailsButton()->click();
    auto *runner = qobject_cast<TestMainPage *>(m_root->navigator()->current());
    QVERIFY(runner);
    QCOMPARE(Global::initExam.currentQuestion, 0);
    QVERIFY(!runner->submitButton()->isVisible());
    runner->_jumpToQuestion(2);
    QVERIFY(runner->exitButton()->isVisible());
    runner->exitButton()->click();
    QCOMPARE(screenNames(m_root->navigator()), (QStringList{"TestReportsPage", "MainPage"}));
}

void TestTestReportsPage::retake_data()
{
    QTest::addColumn<bool>("examDeleted");
    QTest::newRow("exam still imported") << false;
    QTest::newRow("exam deleted") << true;
}

// Retakes a run of questions 3 to 7 from an exam of 10. While the exam is still imported, the
// setup offers the full exam again. After its deletion the only source left is the copy saved with
// the run, so just those five questions come back.
void TestTestReportsPage::retake()
{
    QFETCH(bool, examDeleted);
    const Exam exam = singleChoiceExam(10, QStringLiteral("RETAKE-1"));
    const ExamList imported = importRow(exam);
    startRun(imported, {false, 3, 7, false});
    answerCorrectly(*Global::initExam.exam.Questions[0]);
    SyncWait::wait(RunSaver::saveExamHistory(true, 5));
    if (examDeleted)
        SyncWait::wait(ExamRepository::instance().deleteExam(QStringLiteral("RETAKE-1")));

    TestReportsPage *report = openReport();
    report->retakeButton()->click();
    TestReadyPage *setup = nullptr;
    // The setup screen opens some time after the click, so the cast is repeated until it succeeds.
    // The double parentheses keep the assignment a single macro argument and mark it as intended.
    QTRY_VERIFY((setup = qobject_cast<TestReadyPage *>(m_root->navigator()->current())));
    QTRY_VERIFY(setup->isDecoded());
    QCOMPARE(screenNames(m_root->navigator()), (QStringList{"TestReportsPage", "TestReadyPage"}));
    const InitExam &run = Global::initExam;
    // The retake is prepared but not yet started, and can be modified, unlike the report's own
    // run. It has no history id, so it is not tied to the old record.
    QVERIFY(run.isReady && !run.isStart && run.isModify);
    QVERIFY(!run.examHistory.id);
    if (examDeleted) {
        // The old run's copy: its five questions, with their old answers.
        QCOMPARE(run.examlist->exam_length, std::optional<qint64>(5));
        // The deleted exam has no row, so the entry made from the copy must not carry an id.
        QVERIFY(!run.examlist->id);
        QCOMPARE(setup->exam().Questions.size(), 5);
        // The old run began at question 3, which was also the one answered, so its choice is still
        // present in the copy.
        QCOMPARE(setup->exam().Questions[0]->ID, std::optional<qint64>(3));
        QVERIFY(setup->exam().Questions[0]->selectedOption.has_value());
    } else {
        QCOMPARE(run.examlist->id, imported.id);
        QCOMPARE(setup->exam().Questions.size(), 10);
    }
}

void TestTestReportsPage::controlsHaveNames()
{
    finishRun(examOfKinds(5), 2);
    QVERIFY_ACCESSIBLE_NAMES(openReport(12));
}

void TestTestReportsPage::timeLimitLine_data()
{
    QTest::addColumn<QString>("setting"); // the time keys of the stored settings
    QTest::addColumn<QString>("line");    // empty: no line
    QTest::addColumn<bool>("timeUp");
    QTest::newRow("untimed") << QString() << QString() << false;
    // 5400 seconds are 90:00, and 5400 - 168 = 5232 seconds used are 87:12. Minutes are not turned
    // into hours.
    QTest::newRow("in time") << R"(,"timeLimitSec":5400,"remainingSec":168)" << "Time limit 90:00 \u00b7 used 87:12" << false;
    QTest::newRow("time up") << R"(,"timeLimitSec":120,"remainingSec":0)" << "Time limit 2:00 \u00b7 used 2:00" << true;
    // A negative limit makes the run untimed, so the remaining time of 0 must not bring up the
    // notice that time is up.
    QTest::newRow("damaged: untimed") << R"(,"timeLimitSec":-1,"remainingSec":0)" << QString() << false;
}

void TestTestReportsPage::timeLimitLine()
{
    QFETCH(QString, setting);
    QFETCH(QString, line);
    QFETCH(bool, timeUp);
    ExamHistory record;
    record.not_finish = 0;
    record.exam_count = 3;
    record.full_exam = encode(singleChoiceExam(3));
    // The settings text is left open here; the row's time keys, which start with a comma, and the
    // closing brace are appended to make it valid JSON.
    record.exam_setting = QStringLiteral(R"({"isRandom":false,"rangeIndexStart":1,"rangeIndexEnd":3,"isShowanswer":false)")
        + setting + u'}';
    // Opens the record as one from the history, decoding its stored exam. The wait ensures that
    // the settings are in place before the report is built.
    QVERIFY(SyncWait::wait(ExamSessionService::instance().openStored(record)));
    // The 30 seconds passed here differ from the used times in the rows, so the time line must be
    // worked out from the stored settings and not from this argument.
    TestReportsPage *report = openReport(30);
    QCOMPARE(report->timeLimitLabel() != nullptr, !line.isEmpty());
    if (report->timeLimitLabel())
        QCOMPARE(report->timeLimitLabel()->text(), line);
    QCOMPARE(report->timeUpLabel() != nullptr, timeUp);
    if (timeUp)
        QCOMPARE(report->timeUpLabel()->text(), QStringLiteral("Time is up"));
    QVERIFY_ACCESSIBLE_NAMES(report);
}

void TestTestReportsPage::actionsKeepTheReportsRun_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    const QStringList actions{"details", "review", "retry", "retake"};
    // Pairs each action with each, itself included, which makes 4 * 4 = 16 rows.
    for (const QString &first : actions) {
        for (const QString &second : actions)
            QTest::newRow(qPrintable(first + QStringLiteral(", back, ") + second)) << first << second;
    }
}

// Every action of the report is built from the report's own run: after any other action and
// a Back, it does what it did the first time.
void TestTestReportsPage::actionsKeepTheReportsRun()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    const ExamList imported = importRow(singleChoiceExam(5, QStringLiteral("KEEP-1")));
    startRun(imported, {false, 1, 5, false});
    // Positions 0, 2 and 4 are right, so positions 1 and 3, with IDs 2 and 4, are the wrong ones.
    // The review and retry checks below rest on this.
    for (int position : {0, 2, 4})
        answerCorrectly(*Global::initExam.exam.Questions[position]);
    SyncWait::wait(RunSaver::saveExamHistory(true, 42));
    TestReportsPage *report = openReport();
    Navigator *navigator = m_root->navigator();

    // Presses one button and checks its full result, so that the same checks serve for the first
    // and the second action. It ends with exactly one screen above the report, which a single
    // pop() removes. The checks return from the lambda only, which must therefore return void.
    const auto act = [&](const QString &action) {
        const QString context = action + QStringLiteral(" after ") + first;
        QPushButton *button = action == u"details" ? report->detailsButton()
            : action == u"review"                  ? report->reviewWrongButton()
            : action == u"retry"                   ? report->retryWrongButton()
                                                   : report->retakeButton();
        button->click();
        const ExamSessionService &session = ExamSessionService::instance();
        if (action == u"details" || action == u"review") {
            auto *runner = qobject_cast<TestMainPage *>(navigator->current());
            QVERIFY2(runner, qPrintable(context));
            // Started but not live means the finished run is being looked at, not continued.
            QVERIFY2(session.isStarted() && !session.isLive(), qPrintable(context));
            QCOMPARE(session.questionCount(), 5);
            // Review goes straight to the first wrong answer, at index 1 and shown as 2 / 5, while
            // details begins at index 0.
            QCOMPARE(session.position(), action == u"review" ? 1 : 0);
            // The first question was answered, so an empty choice here would mean that an earlier
            // retry or retake had wiped the report's run.
            QVERIFY(Global::initExam.exam.Questions[0]->selectedOption.has_value());
            QCOMPARE(runner->progressLabel()->text(), action == u"review" ? QStringLiteral("2 / 5") : QStringLiteral("1 / 5"));
            return;
        }
        TestReadyPage *setup = nullptr;
        QTRY_VERIFY2((setup = qobject_cast<TestReadyPage *>(navigator->current())), qPrintable(context));
        QTRY_VERIFY2(setup->isDecoded(), qPrintable(context));
        QVERIFY2(!setup->findChild<QLabel *>(QStringLiteral("noQuestionsNote")), qPrintable(context));
        QVERIFY(Global::initExam.examlist);
        QCOMPARE(Global::initExam.examlist->id, imported.id);
        // The length is that of the imported exam, even for a retry, which has just two questions.
        QCOMPARE(Global::initExam.examlist->exam_length, std::optional<qint64>(5));
        if (action == u"retry") {
            QCOMPARE(setup->exam().Questions.size(), 2);
            QCOMPARE(setup->exam().Questions[0]->ID, std::optional<qint64>(2));
            // A retry starts with its questions unanswered, although they come from the finished
            // run.
            QVERIFY(!setup->exam().Questions[0]->selectedOption);
        } else {
            QCOMPARE(setup->exam().Questions.size(), 5);
            // A retry done before must not leave its partial mark on the retake.
            QVERIFY(!Global::initExam.partial);
            // A whole-exam run of the retake is stored as one.
            setup->startButton()->click();
            QTRY_VERIFY(qobject_cast<TestMainPage *>(navigator->current()));
            QCOMPARE(Global::initExam.examHistory.test_mode, std::optional<qint64>(1));
            // Returns from the runner to the setup screen, so that this branch too leaves one
            // screen above the report.
            navigator->pop();
        }
    };

    act(first);
    navigator->pop();
    QTRY_COMPARE(navigator->current(), report);
    act(second);
}

void TestTestReportsPage::retakeAfterAFailedReadStartsNothing()
{
    finishRun(singleChoiceExam(4, QStringLiteral("UNREAD-1")), 2);
    TestReportsPage *report = openReport();
    // The exam list cannot be read: the table is gone.
    QSqlQuery query(DbHelper::instance().database());
    QVERIFY(query.exec(QStringLiteral("ALTER TABLE exam_list RENAME TO exam_list_gone")));
    report->retakeButton()->click();
    // The read fails after the click has returned, so the message is polled for. The report must
    // still be the one screen on the stack.
    QTRY_VERIFY(Toast::showing());
    QCOMPARE(Toast::message(), S::current().run_exam_list_unreadable());
    QCOMPARE(screenNames(m_root->navigator()), QStringList{"TestReportsPage"});
    report->retryWrongButton()->click();
    // No change is expected, so there is no condition to poll for; the short fixed wait gives a
    // wrongly opened screen time to appear.
    QTest::qWait(50);
    QCOMPARE(screenNames(m_root->navigator()), QStringList{"TestReportsPage"});
    // The session must still be in review, since neither button got as far as preparing a new run.
    QVERIFY(!Global::initExam.isModify);
}

// Supplies main(); the moc include after it is needed because the Q_OBJECT class is defined in
// this source file.
QTEST_MAIN(TestTestReportsPage)
#include "tst_testreportspage.moc"
