// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/AppSettings.h"
#include "core/common/SyncWait.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/EncryptUtils.h"
#include "core/session/ExamHandle.h"
#include "core/session/ExamSessionService.h"
#include "core/session/RunSaver.h"
#include "core/store/ExamRepository.h"
#include "gui/questions/QuestionTextSize.h"
#include "gui/runs/ExamListSelect.h"
#include "gui/runs/ExamListSelectModel.h"
#include "gui/runs/TestMainPage.h"
#include "gui/runs/TestReadyPage.h"
#include "gui/runs/TestReportsPage.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/widgets/SegmentBar.h"
#include "gui/widgets/SegmentButton.h"
#include "gui/widgets/ToggleSwitch.h"
#include "TestScreens.h"

#include "TourStop.h"
#include "support/ExamBuilder.h"
#include "support/ManualClock.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// The tour's run clock stands still: each tick is one second more, whatever the machine does.
void tickOnTourClock(TestMainPage *page)
{
    // Being static, the clock is built at the first tick and keeps its time from one call to the
    // next, across stops too. It moves on before the page ticks, so the tick already finds the new
    // second.
    static ManualClock tourClock;
    tourClock.advance(1);
    page->tick();
}

ExamList exampleRow(const Exam &exam)
{
    // The key has to be set before currentCipher() is used further down, where the whole exam is
    // encoded into the row. The setup page later decodes it from there, which is why its stops
    // wait for isDecoded().
    EncryptUtils::initAes(AppSettings::current().examKey);
    ExamList row;
    row.exam_uniquecode = exam.UniqueCode;
    row.exam_code = exam.ExamCode;
    row.exam_version = exam.ExamVersion;
    row.exam_title = exam.ExamTitle;
    row.exam_imagepath = exampleImageDirectory(exam);
    row.full_exam = AxoHandle::jsonEncode(EncryptUtils::currentCipher(), exam);
    // Taken from the question list itself, so the length shown cannot drift from the exam that is
    // encoded.
    row.exam_length = exam.Questions.size();
    return row;
}

QWidget *setup()
{
    // The session service is shared by all stops, so whatever run an earlier one left is dropped
    // before the new exam is handed over. The page may still be decoding when it is returned; the
    // stops wait for that.
    ExamSessionService::instance().reset();
    ExamSessionService::instance().ready({.examList = exampleRow(exampleExam())});
    return testScreens().testReadyPage();
}

// A live run of the whole example exam, a few questions answered, shown at `index`; timed when
// a limit is given.
QWidget *runnerAt(int index, bool review = false, qint64 limitSec = 0)
{
    const Exam exam = exampleExam();
    ExamSessionService::instance().reset();
    ExamSessionService::instance().ready({.examList = exampleRow(exam)});
    ExamSessionService &session = ExamSessionService::instance();
    // The range counts from 1 and ends at the number of questions, so the run covers the whole
    // exam.
    ExamSetting setting{false, 1, exam.Questions.size(), false};
    // Both values start out equal, so a timed run opens with its full time left. A limit of 0
    // leaves the time fields as they are, which is the untimed run.
    if (limitSec > 0) {
        setting.timeLimitSec = limitSec;
        setting.remainingSec = limitSec;
    }
    session.start(exam, setting);
    // Answers are written to the questions held by the session's run, so start() has to come
    // first.
    const QuestionList &questions = session.run().exam.Questions;
    // Positions count from 0: the first question takes its second choice, the third takes its
    // first and third. The second and sixth are only marked and get no answer here, which gives
    // the navigator's incomplete and marked filters something to list. The example exam needs at
    // least six questions for this.
    questions[0]->selectedOption = questions[0]->ChoicesItems.value(1);
    questions[2]->selectedOptions = {questions[2]->ChoicesItems.value(0), questions[2]->ChoicesItems.value(2)};
    questions[1]->marked = true;
    questions[5]->marked = true;
    if (review)
        session.enterReview();
    // Moving to the question comes last, so the page opens at index whatever question starting or
    // entering the review had left shown.
    session.goTo(index);
    return testScreens().testMainPage();
}

// A finished run with `correct` of 40 right, as the score report finds it; with the time keys
// of a timed run when given.
// The report of a finished run of 40 questions, `correct` of them answered rightly and the
// others wrongly, so that the score and the questions to review agree.
QWidget *report(qint64 correct, const QString &timeKeys = QString(), qint64 takeSeconds = 1234)
{
    ExamHistory record;
    record.exam_code = QStringLiteral("CLD-101");
    record.exam_count = 40;
    // With 34 right this gives 6 wrong, a score of 85 %. The loop below has to produce the same
    // number of wrong answers.
    record.incorrect_count = 40 - correct;
    // The mode turns on more than 30 right, so 34 and 36 give 1 while 25 gives 0; exactly 30 would
    // give 0 as well.
    record.test_mode = correct > 30 ? 1 : 0;
    // A fixed moment instead of the current time keeps the date on the report the same in each
    // picture.
    record.exam_test_datetime = 1781512200000;
    record.not_finish = 0;
    ExamSessionService::instance().ready({.examHistory = record});
    const Exam exam = ExamBuilder::answerable(40, QStringLiteral("CLD-101"));
    // The choice at 0 is the right one and the choice at 1 a wrong one. With correct at 34,
    // questions 0 to 33 are right and 34 to 39 wrong, matching the 6 in the record. The exam is
    // const, but its questions are reached through pointers and can still be changed.
    for (qsizetype i = 0; i < exam.Questions.size(); ++i)
        exam.Questions[i]->selectedOption = exam.Questions[i]->ChoicesItems.at(i < correct ? 0 : 1);
    // The time keys are spliced in just before the closing brace, so they must start with a comma;
    // an empty string leaves the object valid. For the timed report, 5400 seconds less 168
    // remaining is the 5232 passed as takeSeconds.
    const ExamSetting setting = ExamSetting::fromMap(nlohmann::ordered_json::parse(
        (QStringLiteral(R"({"isRandom":false,"rangeIndexStart":1,"rangeIndexEnd":40,"isShowanswer":false)") + timeKeys
         + u'}')
            .toStdString()));
    // The exam goes in with its answers already chosen, as a run being taken up again, where
    // runnerAt() starts a fresh run and answers afterwards.
    ExamSessionService::instance().continueStart(exam, setting);
    return testScreens().testReportsPage(takeSeconds);
}

// A finished run of the example exam, saved as the runner saves it, with the questions at
// `wrong` answered wrongly (the first choice of a choice question, nothing elsewhere) and the
// other choice questions rightly.
void finishExampleRun(const ExamList &row, const QList<int> &wrong)
{
    const Exam exam = exampleExam();
    ExamSessionService &session = ExamSessionService::instance();
    session.ready({.examList = row});
    // The run gets its own clone. Questions are held by pointer, so without it the answers set
    // below could end up in this exam as well.
    session.start(exam.clone(), ExamSetting{false, 1, exam.Questions.size(), false});
    const QuestionList &questions = session.run().exam.Questions;
    for (int i = 0; i < questions.size(); ++i) {
        Questions &question = *questions[i];
        for (const ChoicesItems &choice : question.ChoicesItems) {
            // A choice that does not say whether it is correct counts as a wrong one.
            const bool right = choice.IsCorrect.value_or(false);
            // The two flags must differ for a choice to be taken. A question not listed takes its
            // correct choice; a listed one takes an incorrect choice, and as each match replaces
            // the one before, the last incorrect choice stands.
            if (question.QuestionType == Questions::singleChoice && right != wrong.contains(i))
                question.selectedOption = choice;
            // A listed multiple-choice question is left with nothing selected, and one not listed
            // gets every correct choice. Questions of other kinds stay unanswered in either case.
            if (question.QuestionType == Questions::multipleChoice && right && !wrong.contains(i))
                question.selectedOptions.append(choice);
        }
    }
    // Waiting here makes sure the save is over before the next run starts or a page is opened. The
    // 754 seconds are the same figure reportWithBreakdown() passes to the report page.
    SyncWait::wait(RunSaver::saveExamHistory(true, 754));
}

ExamList importedExample()
{
    const ExamList row = exampleRow(exampleExam());
    // The insert is waited for, so the exam is in the store before any run of it is saved.
    SyncWait::wait(ExamRepository::instance().insertExam(row));
    return row;
}

// The report of a finished run of the example exam, with its breakdown by kind.
QWidget *reportWithBreakdown()
{
    // The import is an argument of the call and so is done before the run begins. The session then
    // still holds this run for the report page.
    finishExampleRun(importedExample(), {0, 2});
    return testScreens().testReportsPage(754);
}

// The setup of the example exam after three finished runs, practising the questions missed most.
QWidget *setupAfterRuns()
{
    // One import serves all three runs, so they count towards the same exam. The first question is
    // missed three times, the second and third once each, which puts the first clearly ahead. The
    // runs are saved before setup() resets the session.
    const ExamList row = importedExample();
    finishExampleRun(row, {0, 2});
    finishExampleRun(row, {0, 1});
    finishExampleRun(row, {0});
    return setup();
}

TestMainPage *runner(AppRoot &root)
{
    auto *page = top<TestMainPage>(root);
    // With the page's own clock stopped, time moves only through tickOnTourClock(), and the
    // seconds in a picture do not depend on how fast the machine is. Many stops call this function
    // for that effect alone and ignore the page it returns.
    page->clock()->stop();
    return page;
}

// Presses the buttons of the shown question by name, one after the other; the view may rebuild
// itself after each press, so each is looked up afresh.
void press(AppRoot &root, const QStringList &buttonNames)
{
    // Order counts: the hot areas are pressed before the eye button shows the answer. A name that
    // matches no button is passed over in silence, so after renaming a button the stop would still
    // run, without the press.
    for (const QString &name : buttonNames) {
        if (auto *button = runner(root)->findChild<QAbstractButton *>(name))
            button->click();
    }
}

void openNavigatorOn(AppRoot &root, int filter)
{
    TestMainPage *page = runner(root);
    page->navigatorButton()->click();
    // The navigator may not exist yet right after the click, so the wait looks it up again on each
    // try and sets this pointer as it goes. It stays null if none turns up, which is checked
    // before use. Filter 0 is the segment left as it opens, so it needs no click.
    ExamListSelect *navigator = nullptr;
    (void)QTest::qWaitFor([&] { return (navigator = page->findChild<ExamListSelect *>()) && navigator->isVisible(); });
    if (navigator && filter > 0)
        navigator->segmentBar()->segment(filter)->click();
}

QList<TourStop> tourStops()
{
    // Where a wait's result is cast to void, running out of time does not fail the stop; the tour
    // goes on with the page as it then is.
    return {
        {"run-setup", [] { return setup(); },
         [](AppRoot &root) { (void)QTest::qWaitFor([&] { return top<TestReadyPage>(root)->isDecoded(); }); }},
        {"run-setup-range-dialog", [] { return setup(); },
         [](AppRoot &root) {
             auto *page = top<TestReadyPage>(root);
             (void)QTest::qWaitFor([page] { return page->isDecoded(); });
             // Pressed only after the wait, so the range dialog opens on a decoded exam.
             page->settingButton()->click();
         }},
        {"run-runner-single-choice", [] { return runnerAt(0); }, [](AppRoot &root) { runner(root); }},
        {"run-runner-multiple-choice", [] { return runnerAt(2); }, [](AppRoot &root) { runner(root); }},
        {"run-runner-drag-and-drop", [] { return runnerAt(3); }, [](AppRoot &root) { runner(root); }},
        {"run-runner-hot-area", [] { return runnerAt(4); }, [](AppRoot &root) { runner(root); }},
        {"run-runner-answer-shown", [] { return runnerAt(0); },
         [](AppRoot &root) { press(root, {QStringLiteral("eyeButton")}); }},
        {"run-runner-hot-area-answer-shown", [] { return runnerAt(4); },
         [](AppRoot &root) { press(root, {QStringLiteral("hotArea0"), QStringLiteral("hotArea1"), QStringLiteral("eyeButton")}); }},
        {"run-runner-text-only", [] { return runnerAt(6); }, [](AppRoot &root) { runner(root); }},
        {"run-runner-last-question", [] { return runnerAt(7); },
         [](AppRoot &root) {
             TestMainPage *page = runner(root);
             // Untimed, so these ticks add up: 207 seconds, or 3 minutes 27.
             for (int i = 0; i < 207; ++i)
                 tickOnTourClock(page);
         }},
        {"run-setup-time-limit", [] { return setup(); },
         [](AppRoot &root) {
             auto *page = top<TestReadyPage>(root);
             (void)QTest::qWaitFor([page] { return page->isDecoded(); });
             page->timeLimitSwitch()->click();
         }},
        {"run-runner-timed", [] { return runnerAt(1, false, 120); },
         [](AppRoot &root) {
             TestMainPage *page = runner(root);
             // Of the 120 seconds, 33 are used up and 87 remain, which is still more than a
             // minute.
             for (int i = 0; i < 33; ++i)
                 tickOnTourClock(page);
         }},
        {"run-runner-timed-last-minute", [] { return runnerAt(2, false, 120); },
         [](AppRoot &root) {
             TestMainPage *page = runner(root);
             // After 78 of 120 seconds 42 remain, which puts the run inside its last minute.
             for (int i = 0; i < 78; ++i)
                 tickOnTourClock(page);
         }},
        {"run-report-timed", [] { return report(34, QStringLiteral(R"(,"timeLimitSec":5400,"remainingSec":168)"), 5232); }},
        {"run-report-time-up", [] { return report(25, QStringLiteral(R"(,"timeLimitSec":120,"remainingSec":0)"), 120); }},
        {"run-runner-review", [] { return runnerAt(7, true); }, [](AppRoot &root) { runner(root); }},
        {"run-end-dialog", [] { return runnerAt(1); }, [](AppRoot &root) { runner(root)->endButton()->click(); }},
        {"run-navigator-all", [] { return runnerAt(3); }, [](AppRoot &root) { openNavigatorOn(root, 0); }},
        {"run-navigator-incomplete", [] { return runnerAt(3); }, [](AppRoot &root) { openNavigatorOn(root, 1); }},
        {"run-navigator-marked", [] { return runnerAt(3); }, [](AppRoot &root) { openNavigatorOn(root, 2); }},
        {"run-report-passed", [] { return report(36); }},
        {"run-report-breakdown", [] { return reportWithBreakdown(); },
         [](AppRoot &root) {
             // The breakdown stands under the rows: scrolled into view.
             auto *page = top<TestReportsPage>(root);
             auto *scroll = page->findChild<QScrollArea *>();
             // The check for an empty list guards last(), which needs at least one label.
             // Scrolling to the last one, with 24 pixels to spare below, brings the end of the
             // breakdown into view.
             if (scroll && !page->breakdownLabels().isEmpty())
                 scroll->ensureWidgetVisible(page->breakdownLabels().last(), 0, 24);
         }},
        {"run-navigator-wrong", [] { return reportWithBreakdown(); },
         [](AppRoot &root) {
             // This click has to bring the runner to the top first, since openNavigatorOn() looks
             // for a TestMainPage there, not for the report.
             top<TestReportsPage>(root)->reviewWrongButton()->click();
             openNavigatorOn(root, ExamListSelectModel::Wrong);
         }},
        {"run-setup-missed-most", [] { return setupAfterRuns(); },
         [](AppRoot &root) {
             auto *page = top<TestReadyPage>(root);
             (void)QTest::qWaitFor([page] { return page->isDecoded(); });
             // The switch may be absent, so it is tested first. Turning it on is followed by a
             // second wait, because the ranking of missed questions is not ready at once.
             if (page->missedSwitch())
                 page->missedSwitch()->setChecked(true);
             (void)QTest::qWaitFor([page] { return page->isRankingReady(); });
         }},
        {"run-report-failed", [] { return report(25); }},
        {"run-runner-dark", [] { return inLook(ThemeLook::Dark, runnerAt(2)); }, [](AppRoot &root) { runner(root); }},
        {"run-runner-dark-answer-shown", [] { return inLook(ThemeLook::Dark, runnerAt(0)); },
         [](AppRoot &root) { press(root, {QStringLiteral("eyeButton")}); }},
        {"run-runner-high-contrast", [] { return inLook(ThemeLook::HighContrast, runnerAt(2)); },
         [](AppRoot &root) { runner(root); }},
        {"run-runner-high-contrast-answer-shown", [] { return inLook(ThemeLook::HighContrast, runnerAt(0)); },
         [](AppRoot &root) { press(root, {QStringLiteral("eyeButton")}); }},
        {"run-report-dark", [] { return inLook(ThemeLook::Dark, report(36)); }},
        {"run-report-high-contrast", [] { return inLook(ThemeLook::HighContrast, report(25)); }},
        {"run-runner-large-text", [] { return runnerAt(0); },
         [](AppRoot &root) {
             runner(root);
             // The size is a percentage, so 150 makes the question text half as large again. It is
             // set through a static call, not on this page alone.
             QuestionTextSize::setPercent(150);
         }},
        {"run-runner-shortcuts", [] { return runnerAt(0); },
         [](AppRoot &root) {
             // Stops the clock before the shortcuts come up, so the time on the page behind them
             // stands still.
             runner(root);
             root.showShortcuts();
         }},
    };
}

} // namespace

QUIZMERE_TOUR_STOPS(tourStops)
