// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunFixture.h"
#include "RunScreenTest.h"
#include "TestScreens.h"

#include "core/app/Global.h"
#include "core/common/SyncWait.h"
#include "core/l10n/S.h"
#include "core/mistakes/RunOutcomes.h"
#include "core/session/ExamSessionService.h"
#include "core/session/RunSaver.h"
#include "core/store/DbHelper.h"
#include "gui/navigation/Navigator.h"
#include "gui/runs/ExamListSelect.h"
#include "gui/runs/ExamListSelectModel.h"
#include "gui/runs/TestMainPage.h"
#include "gui/runs/TestReadyPage.h"
#include "gui/runs/TestReportsPage.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/widgets/SegmentBar.h"
#include "gui/widgets/SegmentButton.h"
#include "gui/widgets/ToggleSwitch.h"
#include "support/AccessibilityCheck.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>

using namespace RunFixture;

namespace {

// Follows wrong answers through the screens that use them: the report of a finished run, the
// review that lists the wrong questions, a retry of just those, and the setup option that ranks
// the questions missed in earlier runs. The tests store runs with finishRun(), then open the
// report on the run just finished, or call prepare() and open the setup screen for a new one. From
// there they press the page's own buttons and read the outcome from the page, from
// Global::initExam and from the session service. Text-only questions are never scored, so they
// count neither as right nor as wrong.
QList<qint64> ids(const QuestionList &questions)
{
    QList<qint64> list;
    for (const QuestionPtr &question : questions)
        list.append(question->ID.value_or(-1));
    return list;
}

// Reads the rows that the navigator's model has under the current filter, as text, in their order.
QStringList listedIds(const ExamListSelect *navigator)
{
    QStringList list;
    for (int row = 0; row < navigator->model()->rowCount(); ++row)
        list.append(navigator->model()->index(row).data().toString());
    return list;
}

} // namespace

// Set-up, clean-up and m_root come from RunScreenTest. Opening the report or the setup screen
// replaces m_root, so pages and navigators from the window before are gone after that.
class TestMistakesScreens : public RunScreenTest
{
    Q_OBJECT

private slots:
    void breakdownByKind_data();
    void breakdownByKind();
    void reviewWrongOpensTheWrongOnes();
    void wrongFilterOnlyInReview();
    void retryWrongGoesThroughSetup();
    void nothingWrongDisablesBothWithReason();
    void setupOffersQuestionsMissedMost_data();
    void setupOffersQuestionsMissedMost();
    void setupFillsOlderRunsOnce();
    void noOptionWithoutFinishedRuns();
    void reportAndNavigatorHaveNames();
    void setupOptionHasNames();

private:
    TestReportsPage *openReport();
    TestReadyPage *openSetup();
    ExamListSelect *openNavigator(TestMainPage *runner);
    // A finished run of the exam, the questions at `correct` answered rightly, the others left.
    void finishRun(const ExamList &row, const QList<qsizetype> &correct);
};

// Takes no run as argument: it shows the one finished just before, so finishRun() or a save as
// finished has to come first.
TestReportsPage *TestMistakesScreens::openReport()
{
    m_root = std::make_unique<AppRoot>(testScreens(), testScreens().testReportsPage(5));
    m_root->resize(1000, 800);
    m_root->show();
    return qobject_cast<TestReportsPage *>(m_root->navigator()->current());
}

// Needs prepare() or an equivalent step before it, so that there is an exam to set up. The page is
// given back after the wait for decoding whether or not it finished in time.
TestReadyPage *TestMistakesScreens::openSetup()
{
    m_root = std::make_unique<AppRoot>(testScreens(), testScreens().testReadyPage());
    m_root->resize(1000, 800);
    m_root->show();
    auto *page = qobject_cast<TestReadyPage *>(m_root->navigator()->current());
    if (page)
        (void)QTest::qWaitFor([page] { return page->isDecoded(); });
    return page;
}

// Leaves the runner at its present position, since the review chooses that itself and the tests
// check it. Null if no navigator turned up.
ExamListSelect *TestMistakesScreens::openNavigator(TestMainPage *runner)
{
    runner->clock()->stop();
    runner->navigatorButton()->click();
    ExamListSelect *navigator = nullptr;
    (void)QTest::qWaitFor([&] { return (navigator = runner->findChild<ExamListSelect *>()) && navigator->isVisible(); });
    return navigator;
}

// Runs the whole exam in file order, where position p holds the question with ID p + 1. Positions
// not listed stay unanswered, and a scored question without an answer counts as wrong.
void TestMistakesScreens::finishRun(const ExamList &row, const QList<qsizetype> &correct)
{
    startRun(row, {false, 1, row.exam_length.value_or(0), false});
    // Answers go straight into the questions of the current run, without a runner page, so many
    // runs can be stored quickly.
    for (qsizetype position : correct)
        answerCorrectly(*Global::initExam.exam.Questions[position]);
    // Waits until the run is stored, so a report, a ranking or a second run that follows finds it.
    // The first argument marks the run as finished; the paused run in
    // noOptionWithoutFinishedRuns() passes false.
    SyncWait::wait(RunSaver::saveExamHistory(true, 42));
}

// For ten questions the kinds sit at positions 0 and 5, 1 and 6, 2 and 7, 3 and 8, with text only
// at 4 and 9. Answering 0, 1, 2 and 5 gives single 2/2, multiple 1/2, drag and drop 1/2 and hot
// area 0/2; the text-only pair gets no row.
void TestMistakesScreens::breakdownByKind_data()
{
    QTest::addColumn<int>("kinds"); // questions of every kind in turn; 0: single choice only
    QTest::addColumn<QList<qsizetype>>("correct");
    QTest::addColumn<QStringList>("rows"); // "kind: correct/total", in the report's order
    // Kinds cycle single, multiple, drag and drop, hot area, text only.
    QTest::newRow("every kind") << 10 << QList<qsizetype>{0, 1, 2, 5}
                                << QStringList{"0: 2/2", "1: 1/2", "2: 1/2", "3: 0/2"};
    QTest::newRow("one kind") << 0 << QList<qsizetype>{0, 1, 2} << QStringList{"0: 3/4"};
    // Two questions cover the first two kinds. The others must not appear as "0/0".
    QTest::newRow("only the kinds of the run") << 2 << QList<qsizetype>{} << QStringList{"0: 0/1", "1: 0/1"};
    // The fifth question is the text-only one: four rows for five questions.
    QTest::newRow("text-only question left out") << 5 << QList<qsizetype>{0, 1, 2, 3}
                                                 << QStringList{"0: 1/1", "1: 1/1", "2: 1/1", "3: 1/1"};
}

void TestMistakesScreens::breakdownByKind()
{
    QFETCH(int, kinds);
    QFETCH(QList<qsizetype>, correct);
    QFETCH(QStringList, rows);
    finishRun(importRow(kinds > 0 ? examOfKinds(kinds) : singleChoiceExam(4)), correct);
    TestReportsPage *report = openReport();
    QStringList shown;
    // The label's object name ends in the number of the kind, so cutting the prefix from
    // "breakdownValue0" and adding the text gives "0: 2/2". objectName() returns a copy, so the
    // label keeps its name.
    for (QLabel *label : report->breakdownLabels())
        shown.append(label->objectName().remove(QStringLiteral("breakdownValue")) + QStringLiteral(": ") + label->text());
    QCOMPARE(shown, rows);
    QCOMPARE(report->findChild<QLabel *>(QStringLiteral("breakdownHeading"))->text(), S::current().mistakes_breakdown());
    // Read with the kind's name.
    QCOMPARE(report->breakdownLabels().first()->accessibleName(),
             S::current().mistakes_kind_single() + QStringLiteral(": ") + rows.first().section(QStringLiteral(": "), 1));
}

// Positions 0, 1, 2 and 5 are right, and 4 and 9 are text only. That leaves 3, 6, 7 and 8 as
// wrong, with the IDs 4, 7, 8 and 9.
void TestMistakesScreens::reviewWrongOpensTheWrongOnes()
{
    finishRun(importRow(examOfKinds(10)), {0, 1, 2, 5});
    TestReportsPage *report = openReport();
    QVERIFY(report->reviewWrongButton()->isEnabled());
    report->reviewWrongButton()->click();
    auto *runner = qobject_cast<TestMainPage *>(m_root->navigator()->current());
    QVERIFY(runner);
    // The runner shows the finished run for reading, not for answering.
    QVERIFY(!Global::initExam.isModify);
    // The review starts at the first wrong question, position 3, which the label counts from 1 as
    // 4.
    QCOMPARE(ExamSessionService::instance().position(), 3);
    QCOMPARE(runner->progressLabel()->text(), QStringLiteral("4 / 10"));

    ExamListSelect *navigator = openNavigator(runner);
    QVERIFY(navigator);
    QCOMPARE(navigator->filterIndex(), int(ExamListSelectModel::Wrong));
    QCOMPARE(navigator->segmentBar()->selectedIndex(), int(ExamListSelectModel::Wrong));
    QCOMPARE(listedIds(navigator), (QStringList{"4", "7", "8", "9"}));
    // The other filters are still there.
    navigator->segmentBar()->_updateItem(ExamListSelectModel::All);
    QCOMPARE(navigator->model()->rowCount(), 10);
    navigator->segmentBar()->_updateItem(ExamListSelectModel::Wrong);
    // Row 2 of the filtered list is ID 8, so the run must go to position 7 and not to position 2.
    navigator->chooseRow(2);
    QCOMPARE(ExamSessionService::instance().position(), 7);
}

void TestMistakesScreens::wrongFilterOnlyInReview()
{
    const ExamList row = importRow(examOfKinds(5));
    startRun(row, {false, 1, 5, false});
    m_root = std::make_unique<AppRoot>(testScreens(), testScreens().testMainPage());
    m_root->resize(1000, 800);
    m_root->show();
    auto *runner = qobject_cast<TestMainPage *>(m_root->navigator()->current());
    ExamListSelect *live = openNavigator(runner);
    // A run still being taken has no Wrong segment, which would give away results before the end.
    QCOMPARE(live->segmentBar()->count(), 3);
    live->_clickCancel();
    QTRY_VERIFY(!runner->findChild<ExamListSelect *>());

    // Exam Details of a finished run: the review offers Wrong, opening on All.
    SyncWait::wait(RunSaver::saveExamHistory(true, 1));
    // This replaces the window, so runner and live no longer point to anything; runner is set
    // again below.
    TestReportsPage *report = openReport();
    report->detailsButton()->click();
    runner = qobject_cast<TestMainPage *>(m_root->navigator()->current());
    ExamListSelect *review = openNavigator(runner);
    QCOMPARE(review->segmentBar()->count(), 4);
    QCOMPARE(review->segmentBar()->segment(3)->text(), S::current().wrong());
    QCOMPARE(review->filterIndex(), int(ExamListSelectModel::All));
    // Unanswered, the four scored questions are wrong; the text-only one is not.
    review->segmentBar()->_updateItem(ExamListSelectModel::Wrong);
    QCOMPARE(listedIds(review), (QStringList{"1", "2", "3", "4"}));
}

// The answers left out at positions 3, 10, 22 and 39 make the IDs 4, 11, 23 and 40 wrong. The
// retry is followed from the report through setup into a new run, which is then finished itself.
void TestMistakesScreens::retryWrongGoesThroughSetup()
{
    const ExamList row = importRow(singleChoiceExam(40, QStringLiteral("RETRY-1")));
    QList<qsizetype> correct;
    for (qsizetype i = 0; i < 40; ++i) {
        if (i != 3 && i != 10 && i != 22 && i != 39)
            correct.append(i);
    }
    finishRun(row, correct);
    TestReportsPage *report = openReport();
    report->retryWrongButton()->click();
    TestReadyPage *setup = nullptr;
    // The setup page may open after the click returns, so it is polled. The exam has to be decoded
    // by the time the page is current.
    QTRY_VERIFY((setup = qobject_cast<TestReadyPage *>(m_root->navigator()->current())));
    QVERIFY(setup->isDecoded());
    QCOMPARE(ids(setup->exam().Questions), (QList<qint64>{4, 11, 23, 40}));
    // The range counts places in the reduced exam, not the IDs, so four questions give 1 to 4.
    QCOMPARE(setup->rangeLabelText(), QStringLiteral("1 - 4"));
    // The exam has a finished run, yet a retry offers no missed option: its questions are already
    // picked.
    QVERIFY(!setup->missedSwitch());
    // Set here to show that the choices made in setup still reach a retry run.
    setup->showAnswerSwitch()->setChecked(true);

    setup->startButton()->click();
    QTRY_VERIFY(qobject_cast<TestMainPage *>(m_root->navigator()->current()));
    // A reference, not a copy, so the checks after the save see the history row as the save left
    // it.
    const InitExam &run = Global::initExam;
    QCOMPARE(ids(run.exam.Questions), (QList<qint64>{4, 11, 23, 40}));
    QVERIFY(!run.exam.Questions[0]->selectedOption);
    QCOMPARE(run.examSetting.isShowanswer, true);
    QVERIFY(run.examSetting.origin && run.examSetting.origin->startsWith(QStringLiteral("retry:")));
    answerCorrectly(*run.exam.Questions[1]);
    SyncWait::wait(RunSaver::saveExamHistory(true, 3));
    // One of the four is answered rightly, so 3 are incorrect. The counts are those of the retry,
    // not of the 40 questions of the exam.
    QCOMPARE(run.examHistory.exam_count, std::optional<qint64>(4));
    QCOMPARE(run.examHistory.incorrect_count, std::optional<qint64>(3));
    QCOMPARE(run.examHistory.test_mode, std::optional<qint64>(0));
}

// With three right answers out of three there is nothing to review or retry. Both buttons stay
// visible but disabled and carry the reason, and a note on the page says it without hovering.
void TestMistakesScreens::nothingWrongDisablesBothWithReason()
{
    finishRun(importRow(singleChoiceExam(3)), {0, 1, 2});
    TestReportsPage *report = openReport();
    for (QPushButton *button : {report->reviewWrongButton(), report->retryWrongButton()}) {
        QVERIFY(!button->isEnabled());
        QCOMPARE(button->toolTip(), S::current().mistakes_nothing_wrong());
    }
    QVERIFY(report->findChild<QLabel *>(QStringLiteral("nothingWrongNote"))->isVisible());
    QCOMPARE(screenNames(m_root->navigator()), QStringList{"TestReportsPage"});
}

void TestMistakesScreens::setupOffersQuestionsMissedMost_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<qint64>>("expected");
    // Question 10 missed twice, 9 once.
    QTest::newRow("every missed question") << 10 << QList<qint64>{10, 9};
    // The limit keeps the front of the ranking, so 10 with two misses stays and 9 with one is
    // dropped.
    QTest::newRow("the one missed most") << 1 << QList<qint64>{10};
}

void TestMistakesScreens::setupOffersQuestionsMissedMost()
{
    QFETCH(int, count);
    QFETCH(QList<qint64>, expected);
    const ExamList row = importRow(singleChoiceExam(10, QStringLiteral("MISSED-1")));
    finishRun(row, {0, 1, 2, 3, 4, 5, 6, 7});    // 9 and 10 wrong
    finishRun(row, {0, 1, 2, 3, 4, 5, 6, 7, 8}); // 10 wrong
    // finishRun() leaves a finished run as the current one; this makes the exam ready for a new
    // one before setup opens.
    prepare(row);
    TestReadyPage *setup = openSetup();
    QVERIFY(setup->missedSwitch());
    QCOMPARE(setup->missedCount()->value(), 10); // 20, at most the exam's count
    QCOMPARE(setup->missedCount()->maximum(), 10);
    // The number has a value from the start but can be changed only once the switch is on.
    QVERIFY(!setup->missedCount()->isEnabled());

    setup->missedSwitch()->setChecked(true);
    // The ranking is not ready as soon as the switch is set, so its results are read after this
    // wait.
    QTRY_VERIFY(setup->isRankingReady());
    // Counts the questions missed at least once, here 9 and 10, however often each was missed.
    QCOMPARE(setup->rankedCount(), 2);
    QVERIFY(setup->startButton()->isEnabled());
    // The ranking picks the questions now, so the usual settings are closed while the switch is
    // on.
    QVERIFY(!setup->settingButton()->isEnabled());
    setup->missedCount()->setValue(count);
    setup->startButton()->click();
    QTRY_VERIFY(qobject_cast<TestMainPage *>(m_root->navigator()->current()));
    const InitExam &run = Global::initExam;
    // In the order of misses, not of the exam: 10 comes before 9.
    QCOMPARE(ids(run.exam.Questions), expected);
    // Holds the number of questions really taken. Asking for 10 when 2 are ranked gives "missed:2"
    // and the range "1-2".
    QCOMPARE(run.examSetting.origin, std::optional<QString>(QStringLiteral("missed:%1").arg(expected.size())));
    QCOMPARE(run.examHistory.test_mode, std::optional<qint64>(0));
    QCOMPARE(run.examHistory.test_range, QStringLiteral("1-%1").arg(expected.size()));
}

void TestMistakesScreens::setupFillsOlderRunsOnce()
{
    const ExamList row = importRow(singleChoiceExam(6, QStringLiteral("OLDER-1")));
    finishRun(row, {0, 1, 2, 3});
    finishRun(row, {0, 1, 2, 3, 4});
    // As runs stored before outcomes were kept.
    QSqlQuery(DbHelper::instance().database()).exec(QStringLiteral("DROP TABLE question_outcomes"));
    QSqlQuery(DbHelper::instance().database()).exec(QStringLiteral("DROP TABLE run_outcomes"));
    // The runs themselves are still stored, so both are reported as lacking outcomes.
    QCOMPARE(RunOutcomes::missing(QStringLiteral("OLDER-1")).size(), 2);

    prepare(row);
    TestReadyPage *setup = openSetup();
    setup->missedSwitch()->setChecked(true);
    QTRY_VERIFY(setup->isRankingReady());
    // The first run missed the IDs 5 and 6, the second 6 again: two different questions, worked
    // out from the stored runs after the tables were dropped.
    QCOMPARE(setup->rankedCount(), 2);
    QVERIFY(RunOutcomes::missing(QStringLiteral("OLDER-1")).isEmpty());
    // Turned off and on again: nothing is counted twice.
    setup->missedSwitch()->setChecked(false);
    // Switching the option off gives the usual settings back.
    QVERIFY(setup->settingButton()->isEnabled());
    setup->missedSwitch()->setChecked(true);
    // Read at once, without a wait: the ranking made the first time must still be there.
    QCOMPARE(setup->rankedCount(), 2);
}

void TestMistakesScreens::noOptionWithoutFinishedRuns()
{
    const ExamList row = importRow(singleChoiceExam(6, QStringLiteral("FRESH-1")));
    // A paused run is no finished run.
    startRun(row, {false, 1, 6, false});
    SyncWait::wait(RunSaver::saveExamHistory(false, 1));
    prepare(row);
    TestReadyPage *setup = openSetup();
    // Shows that the page was built, so the missing switch below is not just the sign of an empty
    // page.
    QVERIFY(setup->startButton());
    QVERIFY(!setup->missedSwitch());
}

void TestMistakesScreens::reportAndNavigatorHaveNames()
{
    // One right answer leaves wrong ones of several kinds, so the review button is enabled and the
    // report has several rows to name.
    finishRun(importRow(examOfKinds(10)), {0});
    TestReportsPage *report = openReport();
    QVERIFY_ACCESSIBLE_NAMES(report);
    report->reviewWrongButton()->click();
    auto *runner = qobject_cast<TestMainPage *>(m_root->navigator()->current());
    QVERIFY_ACCESSIBLE_NAMES(openNavigator(runner));
}

void TestMistakesScreens::setupOptionHasNames()
{
    const ExamList row = importRow(examOfKinds(10));
    finishRun(row, {0});
    prepare(row);
    TestReadyPage *setup = openSetup();
    // The names are checked with the option on and the ranking done, so the controls are tested in
    // the state where they are in use.
    setup->missedSwitch()->setChecked(true);
    QTRY_VERIFY(setup->isRankingReady());
    QVERIFY_ACCESSIBLE_NAMES(setup);
}

QTEST_MAIN(TestMistakesScreens)
#include "tst_mistakesscreens.moc"
