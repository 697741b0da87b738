// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/LibraryPaths.h"
#include "core/common/SyncWait.h"

#include "core/app/Global.h"
#include "core/scoring/ExamScoringService.h"
#include "core/session/ExamSessionService.h"
#include "core/session/RunSaver.h"
#include "core/store/ExamRepository.h"
#include "support/ExamBuilder.h"
#include "support/HeldWorkers.h"
#include "support/RunSteps.h"
#include "support/TestEnvironment.h"

#include <QDateTime>
#include <QtTest>

using OptInt = std::optional<qint64>;
using RunSteps::allRuns;
using RunSteps::continueRun;
using RunSteps::decode;
using RunSteps::importRow;
using RunSteps::startRun;
using ExamBuilder::choice;

namespace {

// An empty id or label leaves the field absent instead of setting it to empty text. The hot area
// uses plain positions, while drag and drop needs both.
Coordinate area(qint64 placeY, const QString &id = {}, const QString &label = {})
{
    Coordinate coordinate;
    coordinate.PlaceY = placeY;
    if (!id.isEmpty())
        coordinate.id = id;
    if (!label.isEmpty())
        coordinate.Label = label;
    return coordinate;
}

// Five questions, one of each kind: single, multiple, hot area, drag and drop, text only.
Exam flowExam()
{
    Exam exam;
    exam.ExamTitle = QStringLiteral("Flow exam");
    exam.ExamCode = QStringLiteral("FL-1");
    exam.ExamVersion = QStringLiteral("3");
    // Differs from ExamCode so that the checks can tell them apart: FL-1 shows up in the title,
    // and FLOW-1 is used to find the finished runs and to derive the run's unique code.
    exam.UniqueCode = QStringLiteral("FLOW-1");

    auto single = std::make_shared<Questions>();
    single->ID = 1;
    single->QuestionType = Questions::singleChoice;
    single->ChoicesItems = {choice("A", true), choice("B", false)};

    auto multiple = std::make_shared<Questions>();
    multiple->ID = 2;
    multiple->QuestionType = Questions::multipleChoice;
    // A and C are right, so the question counts as correct only with both chosen.
    multiple->ChoicesItems = {choice("A", true), choice("B", false), choice("C", true)};

    auto hot = std::make_shared<Questions>();
    hot->ID = 3;
    hot->QuestionType = Questions::hotArea;
    ImagesItems hotImage;
    hotImage.Category = 2;
    hotImage.SelectedCoordinates = {area(10), area(20), area(30)};
    // Of the three areas that can be clicked, the right ones are those at 10 and 30, the first and
    // the third.
    hotImage.PlacedCoordinates = {area(10), area(30)};
    hot->ImagesItems = {hotImage};

    auto drag = std::make_shared<Questions>();
    drag->ID = 4;
    drag->QuestionType = Questions::dragAndDrop;
    ImagesItems dragImage;
    dragImage.Category = 2;
    // Each place carries the label that belongs there. An answer is recorded in receiveLabel and
    // is right when it matches.
    dragImage.PlacedCoordinates = {area(100, "0", "Router"), area(200, "1", "Switch")};
    drag->ImagesItems = {dragImage};

    // Nothing can be answered here, and scoring doesn't count it as wrong: one right answer out of
    // five questions leaves 3 incorrect, not 4.
    auto text = std::make_shared<Questions>();
    text->ID = 5;
    text->QuestionType = 4;

    exam.Questions = {single, multiple, hot, drag, text};
    return exam;
}

} // namespace

// Takes runs through the real store: an exam is imported, started, saved by RunSaver, read back
// through ExamRepository and continued. The run lives in Global::initExam, so saving takes no run
// argument, and a continued record replaces what was there. Each test makes its own
// TestEnvironment.
class TestRunFlow : public QObject
{
    Q_OBJECT

private slots:
    void pauseContinueFinish();
    void pausingSavesKeepSmallestRemainder();
    void resetDuringSaveStoresNothing();
    void failedEncodingStoresNothing();
    void emptyStoredCopyGivesEmptyExam();
};

void TestRunFlow::pauseContinueFinish()
{
    TestEnvironment env;
    const ExamList row = importRow(flowExam());
    const ExamSetting setting{false, 1, 5, false};
    startRun(row, setting);
    // A reference to the global run, not a copy, so it shows the new state after each save and
    // continue below.
    const InitExam &run = Global::initExam;
    QCOMPARE(run.exam.Questions.size(), 5);
    // Taken by value now, to show at the end that saving and continuing leave the start time
    // alone.
    const qint64 startedAt = run.examHistory.exam_test_datetime.value();

    // First visit: the single-choice question answered, paused on question 3.
    run.exam.Questions[0]->selectedOption = run.exam.Questions[0]->ChoicesItems[0];
    run.exam.Questions[0]->marked = true;
    // Positions count from zero, so 2 is question 3.
    ExamSessionService::instance().goTo(2);
    SyncWait::wait(RunSaver::saveExamHistory(false, 30));

    const QList<ExamHistory> paused = SyncWait::wait(ExamRepository::instance().queryPausedExamsHistory());
    QCOMPARE(paused.size(), 1);
    const ExamHistory &pausedRow = paused.first();
    QCOMPARE(pausedRow.not_finish, OptInt(1));
    // 5 questions less position 2 leaves 3.
    QCOMPARE(pausedRow.incomplete_count, OptInt(3));
    QCOMPARE(pausedRow.incorrect_count, OptInt(3)); // multiple, hot area and drag and drop unanswered
    QCOMPARE(pausedRow.elapsed_sec, OptInt(30));
    QCOMPARE(pausedRow.full_exam_is_saved, OptInt(1));
    // The saver writes the new row's id back into the run, which lets a later save update that row
    // instead of adding one.
    QCOMPARE(run.examHistory.id, pausedRow.id);

    // Second visit: continues where it stopped, with the first answer back.
    continueRun(pausedRow);
    // Worked out from the stored remainder: 5 - 3 = 2.
    QCOMPARE(run.currentQuestion, 2);
    QCOMPARE(run.isModify, true);
    QCOMPARE(run.isStart, true);
    QCOMPARE(run.examSetting, setting);
    QCOMPARE(run.examTitle, QStringLiteral("FL-1 Test"));
    // The row names another data directory that is gone: read where the library is now.
    QCOMPARE(run.examimg_path, LibraryPaths::resolve(row.exam_imagepath.value()));
    // Refers to the decoded questions of the continued run. The answers below go into these
    // objects, and the next save encodes them.
    const QuestionList &questions = run.exam.Questions;
    QCOMPARE(questions.size(), 5);
    QVERIFY(questions[0]->selectedOption);
    QCOMPARE(questions[0]->selectedOption->ChoiceLabel, QStringLiteral("A"));
    QCOMPARE(questions[0]->marked, true);

    // Chosen in the order C, A on purpose: the order of selection must not affect the score.
    questions[1]->selectedOptions = {questions[1]->ChoicesItems[2], questions[1]->ChoicesItems[0]};
    // The first and third areas lie at 10 and 30, the positions listed as right. The one at 20
    // stays unclicked.
    questions[2]->ImagesItems[0].SelectedCoordinates[0].clicked = true;
    questions[2]->ImagesItems[0].SelectedCoordinates[2].clicked = true;
    questions[3]->ImagesItems[0].PlacedCoordinates[0].receiveLabel = QStringLiteral("Router");
    questions[3]->ImagesItems[0].PlacedCoordinates[1].receiveLabel = QStringLiteral("Switch");
    ExamSessionService::instance().goTo(4);
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    SyncWait::wait(RunSaver::saveExamHistory(true, 45));
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    // The continued run updated its row; nothing was added.
    const QList<ExamHistory> rows = allRuns();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(SyncWait::wait(ExamRepository::instance().queryPausedExamsHistory()).size(), 0);
    const QList<ExamHistory> done =
        SyncWait::wait(ExamRepository::instance().queryDoneExamsHistory(QStringLiteral("FLOW-1")));
    QCOMPARE(done.size(), 1);
    const ExamHistory &stored = done.first();

    // Same id as the paused row, so finishing turned that row into the finished one.
    QCOMPARE(stored.id, pausedRow.id);
    QCOMPARE(stored.exam_uniquecode, QStringLiteral("FLOW-1"));
    // The code depends on the start time, so it stays the same however often the run is saved.
    QCOMPARE(stored.exam_test_uniquecode, InitExam::testUniqueCode(QStringLiteral("FLOW-1"), startedAt));
    QCOMPARE(stored.exam_code, QStringLiteral("FL-1"));
    QCOMPARE(stored.exam_version, QStringLiteral("3"));
    QCOMPARE(stored.exam_title, QStringLiteral("Flow exam"));
    QCOMPARE(stored.exam_imagepath, row.exam_imagepath);
    // The date falls within the second save: each save stamps it anew, unlike the start time.
    QVERIFY(stored.exam_import_date >= before && stored.exam_import_date <= after);
    QCOMPARE(stored.exam_test_datetime, startedAt);
    // Each save adds the seconds of its visit: 30 + 45 = 75.
    QCOMPARE(stored.elapsed_sec, OptInt(75));
    QCOMPARE(stored.passing_score, OptInt(0));
    QCOMPARE(stored.candidate_score, OptInt(0));
    QCOMPARE(stored.not_finish, OptInt(0));
    QCOMPARE(stored.full_exam_is_saved, OptInt(1));
    QCOMPARE(stored.full_exam_answer, QStringLiteral(""));
    QVERIFY(stored.full_exam_answer && !stored.full_exam_answer->isNull());
    QCOMPARE(stored.exam_filename, row.exam_filename);
    QCOMPARE(stored.incorrect_count, OptInt(0));
    QCOMPARE(stored.marked_count, OptInt(0));
    // Position 4 of 5 would leave 1, but a finished run is stored with nothing left.
    QCOMPARE(stored.incomplete_count, OptInt(0));
    QCOMPARE(stored.test_mode, OptInt(1));
    QCOMPARE(stored.test_range, QStringLiteral("1-5"));
    QCOMPARE(stored.exam_count, OptInt(5));
    QCOMPARE(stored.exam_setting,
             QStringLiteral(R"({"isRandom":false,"rangeIndexStart":1,"rangeIndexEnd":5,"isShowanswer":false})"));
    QCOMPARE(stored.score(), 100.0);

    // The stored copy holds every answer.
    const Exam copy = decode(stored.full_exam.value());
    QCOMPARE(copy.toJson(), run.exam.toJson());
    QCOMPARE(copy.Questions[0]->selectedOption->ChoiceLabel, QStringLiteral("A"));
    QCOMPARE(copy.Questions[1]->selectedOptions.size(), 2);
    QCOMPARE(copy.Questions[2]->ImagesItems[0].SelectedCoordinates[2].clicked, true);
    QCOMPARE(copy.Questions[3]->ImagesItems[0].PlacedCoordinates[1].receiveLabel, QStringLiteral("Switch"));
    // Scoring the decoded copy gives the same result as the stored counts, so the copy alone is
    // enough to rebuild the outcome.
    QCOMPARE(ExamScoringService().score(copy).incorrectCount, 0);

    // Viewing the finished run opens it in review from the first question.
    continueRun(stored);
    QCOMPARE(run.isModify, false);
    QCOMPARE(run.currentQuestion, 0);
    QCOMPARE(run.exam.toJson(), copy.toJson());
}

// Going back before a pause must not lose progress: the row keeps the smallest remainder seen so
// far, not the latest.
void TestRunFlow::pausingSavesKeepSmallestRemainder()
{
    TestEnvironment env;
    const ExamList row = importRow(ExamBuilder::answerable(40, QStringLiteral("MANY")));
    startRun(row, ExamSetting{true, 1, 40, false});
    const InitExam &run = Global::initExam;
    // Random order doesn't matter here. All 40 questions are in the run, so it counts as the whole
    // exam.
    QCOMPARE(run.examHistory.test_mode, OptInt(1));

    ExamSessionService::instance().goTo(30);
    SyncWait::wait(RunSaver::saveExamHistory(false, 5));
    ExamSessionService::instance().goTo(10);
    SyncWait::wait(RunSaver::saveExamHistory(false, 7));

    const QList<ExamHistory> rows = allRuns();
    QCOMPARE(rows.size(), 1);
    // The first save leaves 40 - 30 = 10 and the second would leave 40 - 10 = 30. The smaller one
    // stays.
    QCOMPARE(rows.first().incomplete_count, OptInt(10));
    // The time, by contrast, adds up: 5 + 7 = 12.
    QCOMPARE(rows.first().elapsed_sec, OptInt(12));
    QCOMPARE(rows.first().incorrect_count, OptInt(40));
    QCOMPARE(rows.first().test_range, QStringLiteral("1-40"));

    continueRun(rows.first());
    // 40 - 10 = 30: the run resumes at the furthest point reached, not at question 11 where it was
    // last paused.
    QCOMPARE(run.currentQuestion, 30);
}

void TestRunFlow::resetDuringSaveStoresNothing()
{
    TestEnvironment env;
    startRun(importRow(flowExam()), ExamSetting{false, 2, 4, false});
    // Questions 2 to 4 are three of the five, so this is not a whole-exam run.
    QCOMPARE(Global::initExam.examHistory.test_mode, OptInt(0));
    QCOMPARE(Global::initExam.examHistory.test_range, QStringLiteral("2-4"));

    // The workers are held busy, so the save is sure to be waiting for its encoding when the
    // run is reset (Cancel Exam while the copy is being encoded).
    HeldWorkers workers;
    // A QCoro task begins running when it is called and stops at its first wait. The save is
    // therefore already under way here, though not yet finished.
    QCoro::Task<bool> save = RunSaver::saveExamHistory(false, 10);
    // The reset has to come before the workers are released; otherwise the save could complete
    // first and store its row.
    ExamSessionService::instance().reset();
    workers.release();
    // False means that nothing was saved. The task can't be copied, so it is moved into the wait.
    QVERIFY(!SyncWait::wait(std::move(save)));
    QVERIFY(allRuns().isEmpty());
    // The late encoding must not find its way into the run that was reset either.
    QCOMPARE(Global::initExam.examHistory, ExamHistory{});
}

void TestRunFlow::failedEncodingStoresNothing()
{
    TestEnvironment env;
    startRun(importRow(flowExam()), ExamSetting{false, 1, 5, false});
    // Sixteen characters but seventeen bytes: accepted as the key, then every use fails.
    env.setVariable("QUIZMERE_EXAM_KEY", QStringLiteral("abcdefghijklmnoÄ"));
    // The failure inside the asynchronous save reaches the caller as an exception, so it can't be
    // mistaken for a completed save.
    QVERIFY_THROWS_EXCEPTION(std::exception, SyncWait::wait(RunSaver::saveExamHistory(true, 10)));
    // The encoding comes before the write, so its failure leaves no half-filled row behind.
    QVERIFY(allRuns().isEmpty());
}

// A record without a stored copy can still be continued: decoding gives an exam with no questions,
// and the absent setting gives the defaults. The run counts as started all the same, so users of
// it must cope with an empty question list.
void TestRunFlow::emptyStoredCopyGivesEmptyExam()
{
    TestEnvironment env;
    ExamHistory record;
    record.id = 9;
    record.not_finish = 1;
    record.full_exam = QString();
    continueRun(record);
    QVERIFY(Global::initExam.exam.Questions.isEmpty());
    QCOMPARE(Global::initExam.isStart, true);
    QCOMPARE(Global::initExam.examSetting, ExamSetting{});
}

// The main made here runs a QCoreApplication, whose event loop the asynchronous saves and queries
// rely on while SyncWait waits for them.
QTEST_GUILESS_MAIN(TestRunFlow)
#include "tst_runflow.moc"
