// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/Global.h"
#include "core/common/SyncWait.h"
#include "core/mistakes/PartialRunBuilder.h"
#include "core/scoring/ExamScoringService.h"
#include "core/session/ExamHandle.h"
#include "core/session/ExamSessionService.h"
#include "core/session/RunSaver.h"
#include "core/store/ExamRepository.h"
#include "support/RunSteps.h"
#include "support/TestEnvironment.h"

#include <QtTest>

using OptInt = std::optional<qint64>;

namespace {

// Tests retrying the wrong questions of a finished run as a smaller run of its own. A test imports
// forty questions, starts a run, answers it and saves it as finished; entering review and calling
// readyRetry then leaves a partial run in Global::initExam, which startPrepared turns into the
// running exam. That global is the state shared by the helpers and the session, so the steps must
// come in this order. The last test works on PartialRunBuilder directly, to check which answers
// are cleared and which questions a retry takes.
ChoicesItems choice(const QString &label, bool isCorrect)
{
    ChoicesItems item;
    item.ChoiceLabel = label;
    item.showLabel = label;
    item.IsCorrect = isCorrect;
    return item;
}

// The question at position p has ID p + 1, so a wrong answer at position 3 is expected back as ID
// 4.
Exam fortyQuestions()
{
    Exam exam;
    exam.UniqueCode = QStringLiteral("RETRY-40");
    exam.ExamCode = QStringLiteral("RT-40");
    for (int i = 1; i <= 40; ++i) {
        auto question = std::make_shared<Questions>();
        question->ID = i;
        question->Ask = QStringLiteral("Question %1").arg(i);
        question->QuestionType = Questions::singleChoice;
        question->ChoicesItems = {choice("A", true), choice("B", false)};
        exam.Questions.append(question);
    }
    return exam;
}

// Answers every question of the run, the ones at `wrong` with the wrong choice.
void answerAll(const QList<qsizetype> &wrong)
{
    // Reaches the questions of the run in progress, so a run must have been started. The positions
    // in wrong are those of that run, not question IDs, and in a retry they count from 0 again.
    const QuestionList &questions = Global::initExam.exam.Questions;
    for (qsizetype i = 0; i < questions.size(); ++i) {
        for (const ChoicesItems &item : questions[i]->ChoicesItems) {
            // Picks the choice whose correctness is the opposite of "should be wrong". For a
            // position in wrong this is B, whose flag is false; for the others it is A. Exactly
            // one of the two choices matches.
            if (item.IsCorrect.value_or(false) != wrong.contains(i))
                questions[i]->selectedOption = item;
        }
    }
}

QList<qint64> ids(const Exam &exam)
{
    QList<qint64> list;
    for (const QuestionPtr &question : exam.Questions)
        list.append(question->ID.value_or(-1));
    return list;
}

// What the setup screen does on Start for a prepared partial run.
void startPrepared(bool random)
{
    // readyRetry must have prepared a partial run before this, as the pointer is followed without
    // a check.
    const PartialRun &partial = *Global::initExam.partial;
    ExamSetting setting;
    setting.isRandom = random;
    setting.rangeIndexStart = 1;
    // The range covers the whole partial exam, counted from 1: four wrong questions give the range
    // 1 to 4.
    setting.rangeIndexEnd = partial.exam.Questions.size();
    setting.origin = partial.origin;
    Exam exam = partial.exam.clone();
    exam.Questions = ExamHandle().initExam(exam.Questions, random, setting.rangeIndexEnd, 1);
    // Comes last, once the setting and the exam have their own copies of what they take from the
    // partial run inside Global::initExam.
    ExamSessionService::instance().start(exam, setting);
}

ExamHistory newestRun()
{
    const QList<ExamHistory> done = SyncWait::wait(ExamRepository::instance().queryDoneExamsHistory(QStringLiteral("RETRY-40")));
    // The query lists the newest run first. With no finished run, value(0) gives a default
    // ExamHistory instead of failing, and the comparisons that follow then fail.
    return done.value(0);
}

// Fills in the answers of all kinds at once: one option, a list of options, and clicked and placed
// areas. The same question therefore scores as correct under each of the four types in the table.
Questions answered(qint64 type)
{
    Questions question;
    question.QuestionType = type;
    question.marked = true;
    question.ChoicesItems = {choice("A", true), choice("B", false)};
    question.selectedOption = question.ChoicesItems[0];
    question.selectedOptions = {question.ChoicesItems[0]};
    ImagesItems image;
    image.Category = ImagesItems::answerImageCategory;
    Coordinate area;
    area.PlaceY = 10;
    area.clicked = true;
    area.id = QStringLiteral("0");
    // The area's own label and the label it received are equal, which makes the placement a right
    // one.
    area.Label = QStringLiteral("Router");
    area.receiveLabel = QStringLiteral("Router");
    area.targetId = QStringLiteral("1");
    image.SelectedCoordinates = {area};
    image.PlacedCoordinates = {area};
    question.ImagesItems = {image};
    return question;
}

} // namespace

class TestRetryRun : public QObject
{
    Q_OBJECT

private slots:
    void retryHoldsTheWrongQuestionsAndScoresApart();
    void retryOfRetry();
    void retryKeepsTheOrderOfTheFinishedRun();
    void nothingWrongGivesNothingToRetry();
    void clearedAnswers_data();
    void clearedAnswers();
};

void TestRetryRun::retryHoldsTheWrongQuestionsAndScoresApart()
{
    TestEnvironment env;
    const ExamList row = RunSteps::importRow(fortyQuestions());
    RunSteps::startRun(row, ExamSetting{false, 1, 40, false});
    answerAll({3, 10, 22, 39});
    SyncWait::wait(RunSaver::saveExamHistory(true, 60));
    const ExamHistory first = newestRun();
    QCOMPARE(first.incorrect_count, OptInt(4));
    QCOMPARE(first.test_mode, OptInt(1));

    ExamSessionService::instance().enterReview();
    // readyRetry returns the number of questions to retry, here the four answered wrongly.
    QCOMPARE(ExamSessionService::instance().readyRetry(row, ExamSessionService::instance().finishedRun()), 4);
    // A reference to the global, so the checks after startPrepared see the run that was started
    // and not the state at this point.
    const InitExam &run = Global::initExam;
    QVERIFY(run.isReady);
    // Ready but not started: the retry waits for the setup screen, which startPrepared stands in
    // for.
    QVERIFY(!run.isStart);
    QVERIFY(run.partial);
    QCOMPARE(ids(run.partial->exam), (QList<qint64>{4, 11, 23, 40}));
    for (const QuestionPtr &question : run.partial->exam.Questions)
        QVERIFY(!question->selectedOption);
    // The origin names the finished run by its unique code, which ties the saved retry to the run
    // it came from.
    QCOMPARE(run.partial->origin, QStringLiteral("retry:") + first.exam_test_uniquecode.value());

    startPrepared(false);
    QCOMPARE(run.exam.Questions.size(), 4);
    // Positions 0 and 2 of the retry are IDs 4 and 23. Two wrong out of four gives the score of 50
    // checked below.
    answerAll({0, 2});
    SyncWait::wait(RunSaver::saveExamHistory(true, 20));

    const QList<ExamHistory> done = SyncWait::wait(ExamRepository::instance().queryDoneExamsHistory(QStringLiteral("RETRY-40")));
    QCOMPARE(done.size(), 2);
    const ExamHistory retry = done.first();
    QVERIFY(retry.id != first.id);
    QCOMPARE(retry.exam_count, OptInt(4));
    QCOMPARE(retry.incorrect_count, OptInt(2));
    QCOMPARE(retry.score(), 50.0);
    QCOMPARE(retry.test_mode, OptInt(0));
    // Compared as text, so the order of the keys and the absence of blanks count too. arg() puts
    // the first run's code in place of %1.
    QCOMPARE(retry.exam_setting, QStringLiteral(R"({"isRandom":false,"rangeIndexStart":1,"rangeIndexEnd":4,)"
                                                R"("isShowanswer":false,"origin":"retry:%1"})")
                                     .arg(first.exam_test_uniquecode.value()));
    QCOMPARE(ids(RunSteps::decode(retry.full_exam.value())), (QList<qint64>{4, 11, 23, 40}));
    // The first run is as it was.
    QCOMPARE(done.last().incorrect_count, OptInt(4));
    QCOMPARE(done.last().exam_count, OptInt(40));
}

void TestRetryRun::retryOfRetry()
{
    TestEnvironment env;
    const ExamList row = RunSteps::importRow(fortyQuestions());
    RunSteps::startRun(row, ExamSetting{false, 1, 40, false});
    answerAll({0, 1, 2, 3, 4});
    SyncWait::wait(RunSaver::saveExamHistory(true, 1));
    ExamSessionService &session = ExamSessionService::instance();
    session.enterReview();
    QCOMPARE(session.readyRetry(row, ExamSessionService::instance().finishedRun()), 5);
    startPrepared(false);
    // The first retry holds IDs 1 to 5. Its positions 1 and 4 are IDs 2 and 5, which the second
    // retry must hold: it is built from the retry just finished, not from the full run.
    answerAll({1, 4});
    SyncWait::wait(RunSaver::saveExamHistory(true, 1));
    session.enterReview();
    QCOMPARE(session.readyRetry(row, ExamSessionService::instance().finishedRun()), 2);
    QCOMPARE(ids(Global::initExam.partial->exam), (QList<qint64>{2, 5}));
}

void TestRetryRun::retryKeepsTheOrderOfTheFinishedRun()
{
    TestEnvironment env;
    const ExamList row = RunSteps::importRow(fortyQuestions());
    RunSteps::startRun(row, ExamSetting{true, 1, 40, false});
    // The order is random, so it is noted after the start, and the expected IDs are looked up in
    // it rather than written out.
    const QList<qint64> runOrder = ids(Global::initExam.exam);
    answerAll({5, 6, 30});
    SyncWait::wait(RunSaver::saveExamHistory(true, 1));
    ExamSessionService::instance().enterReview();
    ExamSessionService::instance().readyRetry(row, ExamSessionService::instance().finishedRun());
    const PartialRun &partial = *Global::initExam.partial;
    QCOMPARE(ids(partial.exam), (QList<qint64>{runOrder[5], runOrder[6], runOrder[30]}));
    // The setup offers the random order again.
    QCOMPARE(partial.isRandom, true);
}

void TestRetryRun::nothingWrongGivesNothingToRetry()
{
    TestEnvironment env;
    const ExamList row = RunSteps::importRow(fortyQuestions());
    RunSteps::startRun(row, ExamSetting{false, 1, 40, false});
    answerAll({});
    SyncWait::wait(RunSaver::saveExamHistory(true, 1));
    ExamSessionService::instance().enterReview();
    // A result of 0 is how the caller learns that there is nothing to retry.
    QCOMPARE(ExamSessionService::instance().readyRetry(row, ExamSessionService::instance().finishedRun()), 0);
}

void TestRetryRun::clearedAnswers_data()
{
    QTest::addColumn<qint64>("type");
    QTest::newRow("single choice") << Questions::singleChoice;
    QTest::newRow("multiple choice") << Questions::multipleChoice;
    QTest::newRow("drag and drop") << Questions::dragAndDrop;
    QTest::newRow("hot area") << Questions::hotArea;
}

void TestRetryRun::clearedAnswers()
{
    QFETCH(qint64, type);
    Exam exam;
    // The exam gets a question of its own on the heap, since pick is later compared with it by
    // pointer.
    exam.Questions = {std::make_shared<Questions>(answered(type))};
    // Establishes that the question counts as correct beforehand; otherwise the incorrect outcome
    // after pick would prove nothing.
    QCOMPARE(ExamScoringService::outcome(*exam.Questions[0]), QuestionOutcome::correct);
    const Exam picked = PartialRunBuilder::pick(exam, {0});
    QCOMPARE(picked.Questions.size(), 1);
    const Questions &cleared = *picked.Questions[0];
    QVERIFY(picked.Questions[0] != exam.Questions[0]);
    QCOMPARE(ExamScoringService::outcome(cleared), QuestionOutcome::incorrect);
    QVERIFY(!cleared.marked);
    QVERIFY(!cleared.selectedOption);
    QVERIFY(cleared.selectedOptions.isEmpty());
    const Coordinate &area = cleared.ImagesItems[0].SelectedCoordinates[0];
    // The fields that record an answer are emptied, while Label, checked next, belongs to the
    // question itself and must stay.
    QVERIFY(!area.clicked && !area.id && !area.targetId && !area.receiveLabel);
    QCOMPARE(area.Label, QStringLiteral("Router"));
    // The source keeps its answer.
    QCOMPARE(ExamScoringService::outcome(*exam.Questions[0]), QuestionOutcome::correct);

    // A retry of a run holding it answered rightly, text-only questions (no type, a type of
    // no kind) and it answered wrongly holds only the wrong one.
    Questions textOnly;
    textOnly.Ask = QStringLiteral("Read this first");
    Questions otherType = textOnly;
    otherType.QuestionType = 4;
    Exam finished;
    // The cleared question serves as the wrong one, because an unanswered question scores as
    // incorrect. The two text-only questions must be left out although they have no right answer
    // either.
    finished.Questions = {exam.Questions[0], std::make_shared<Questions>(textOnly), std::make_shared<Questions>(otherType),
                          picked.Questions[0]};
    const Exam retry = PartialRunBuilder::retryExam(finished);
    QCOMPARE(retry.Questions.size(), 1);
    QCOMPARE(retry.Questions[0]->QuestionType, OptInt(type));
}

QTEST_GUILESS_MAIN(TestRetryRun)
#include "tst_retryrun.moc"
