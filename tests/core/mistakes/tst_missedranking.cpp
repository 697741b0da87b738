// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/Global.h"
#include "core/common/SyncWait.h"
#include "core/mistakes/MissedRanking.h"
#include "core/mistakes/QuestionKey.h"
#include "core/mistakes/RunOutcomes.h"
#include "core/session/ExamSessionService.h"
#include "core/session/InitExam.h"
#include "core/session/RunSaver.h"
#include "core/store/ExamRepository.h"
#include "support/RunSteps.h"
#include "support/TestEnvironment.h"
#include "support/Unprivileged.h"

#include "core/store/DbHelper.h"
#include "core/store/SqliteStatement.h"

#include <QFileInfo>

#include <QtTest>

using OptInt = std::optional<qint64>;
using IdList = QList<OptInt>;

namespace {

// Tests how stored runs of an exam become a ranking of its most often missed questions. Runs are
// written straight to the exam repository with their answers but without outcomes;
// MissedRanking::fill scores the stored copies, and MissedRanking::rank counts the outcomes
// against the questions of the current exam. The order matters: rank counts a run stored by
// storeRun only after fill, or when it is handed the outcomes that fill could not store. Runs,
// outcomes and ranking are joined by the one exam code below, and a test creates its
// TestEnvironment before it touches the database.
const QString code = QStringLiteral("MISS-1");

ChoicesItems choice(const QString &label, bool isCorrect)
{
    ChoicesItems item;
    item.ChoiceLabel = label;
    item.IsCorrect = isCorrect;
    return item;
}

// Single-choice questions with the given IDs and texts ("Question 1" ... where none is given).
Exam exam(const IdList &ids, const QStringList &texts = {})
{
    // The length of ids sets the number of questions, and an empty OptInt leaves its question
    // without an ID. texts may be shorter than ids, because value() falls back to the numbered
    // text. The right choice is at index 0 and the wrong one at index 1, which storeRun relies on.
    Exam exam;
    exam.UniqueCode = code;
    exam.ExamCode = QStringLiteral("MS-1");
    for (qsizetype i = 0; i < ids.size(); ++i) {
        auto question = std::make_shared<Questions>();
        question->ID = ids[i];
        question->Ask = texts.value(i, QStringLiteral("Question %1").arg(i + 1));
        question->QuestionType = Questions::singleChoice;
        question->ChoicesItems = {choice("A", true), choice("B", false)};
        exam.Questions.append(question);
    }
    return exam;
}

// IDs are the position plus one: the question at position 2 has ID 3 and the text "Question 3".
Exam sixQuestions()
{
    return exam({1, 2, 3, 4, 5, 6});
}

// Stores a finished run of the exam saved at `savedAt`, the questions at `wrong` answered
// wrongly, the others rightly, as a row written before outcomes were kept.
qint64 storeRun(const Exam &source, const QList<qsizetype> &wrong, qint64 savedAt, qint64 notFinish = 0)
{
    // Questions are held by shared pointers, so the answers go into a clone rather than into the
    // caller's exam.
    const Exam run = source.clone();
    for (qsizetype i = 0; i < run.Questions.size(); ++i)
        run.Questions[i]->selectedOption = run.Questions[i]->ChoicesItems[wrong.contains(i) ? 1 : 0];
    ExamHistory record;
    record.exam_uniquecode = code;
    record.exam_code = run.ExamCode;
    // The start lies 1000 before the save so that the two times can be told apart: for a run saved
    // at 3000 the ranking must report 3000, not 2000.
    record.exam_test_datetime = savedAt - 1000;
    record.exam_test_uniquecode = InitExam::testUniqueCode(code, record.exam_test_datetime);
    record.exam_import_date = savedAt;
    record.exam_count = run.Questions.size();
    record.incorrect_count = wrong.size();
    record.not_finish = notFinish;
    record.full_exam = RunSteps::encode(run);
    // The returned row id lets a test delete exactly this run later.
    return SyncWait::wait(ExamRepository::instance().insertExamHistory(record));
}

QList<qsizetype> positions(const QList<MissedQuestion> &ranking)
{
    QList<qsizetype> list;
    for (const MissedQuestion &missed : ranking)
        list.append(missed.position);
    return list;
}

// Fills before ranking, since rank alone would not see runs that storeRun has just added. The
// default limit of 20 is above the six questions used here, so it cuts nothing.
QList<MissedQuestion> filledRanking(const Exam &current, qsizetype limit = 20)
{
    SyncWait::wait(MissedRanking::fill(code));
    return MissedRanking::rank(current, code, limit);
}

} // namespace

// QtTest runs each private slot as a test of its own, except that a slot ending in _data only
// supplies the rows for the slot of the same name.
class TestMissedRanking : public QObject
{
    Q_OBJECT

private slots:
    void rankedByMissesThenMostRecent();
    void limitCutsTheList();
    void questionsGoneFromTheExamAreLeftOut();
    void recognisedByIdOrText_data();
    void recognisedByIdOrText();
    void olderRunsFilledOnce();
    void deletedAndPausedRunsDoNotCount();
    void unreadableCopyIsNotTriedAgain();
    void finishedSaveKeepsOutcomes();
    void readOnlyLibraryIsCountedInMemory();
    void deletedRunsTakeTheirOutcomes_data();
    void deletedRunsTakeTheirOutcomes();
};

void TestMissedRanking::rankedByMissesThenMostRecent()
{
    TestEnvironment env;
    storeRun(sixQuestions(), {0, 1}, 1000);
    storeRun(sixQuestions(), {1, 2}, 2000);
    storeRun(sixQuestions(), {2, 4}, 3000);
    const QList<MissedQuestion> ranking = filledRanking(sixQuestions());
    // Questions 2 and 3 missed twice (3 more recently), 5 and 1 once (5 more recently).
    QCOMPARE(positions(ranking), (QList<qsizetype>{2, 1, 4, 0}));
    // The fields are the position in the current exam, the number of runs that missed the question
    // and the save time of the latest of them. Position 2 was missed in the runs saved at 2000 and
    // 3000, hence 2 and 3000.
    QCOMPARE(ranking[0], (MissedQuestion{2, 2, 3000}));
    QCOMPARE(ranking[1], (MissedQuestion{1, 2, 2000}));
    QCOMPARE(ranking[3], (MissedQuestion{0, 1, 1000}));
}

void TestMissedRanking::limitCutsTheList()
{
    TestEnvironment env;
    storeRun(sixQuestions(), {0, 1, 2, 3, 4, 5}, 1000);
    storeRun(sixQuestions(), {5}, 2000);
    // Position 5 has two misses. The other five tie with one miss at the same time, and the lower
    // position then goes first, so a limit of 2 leaves 5 and 0.
    QCOMPARE(positions(filledRanking(sixQuestions(), 2)), (QList<qsizetype>{5, 0}));
    // A limit of 0 means no questions, not an unlimited list.
    QCOMPARE(filledRanking(sixQuestions(), 0).size(), 0);
}

void TestMissedRanking::questionsGoneFromTheExamAreLeftOut()
{
    TestEnvironment env;
    storeRun(sixQuestions(), {0, 2, 5}, 1000);
    // The exam imported again without question 3: the others keep their IDs.
    const Exam current = exam({1, 2, 4, 5, 6});
    // The misses were of IDs 1, 3 and 6. ID 3 has no place in the current exam and is dropped,
    // while ID 6 has moved from position 5 to 4.
    const QList<MissedQuestion> ranking = filledRanking(current);
    QCOMPARE(positions(ranking), (QList<qsizetype>{0, 4}));
}

void TestMissedRanking::recognisedByIdOrText_data()
{
    // The runs were of an exam with IDs 1-6; the current exam's IDs decide how questions are
    // recognised. Its texts are the same, at the same positions, unless the row gives the
    // runs' own texts.
    using Runs = QList<QList<qsizetype>>;
    QTest::addColumn<IdList>("storedIds");
    QTest::addColumn<QStringList>("storedTexts");
    QTest::addColumn<Runs>("runs"); // the wrong positions of each run
    QTest::addColumn<IdList>("currentIds");
    QTest::addColumn<bool>("byId");
    QTest::addColumn<QList<qsizetype>>("expected");
    QTest::addColumn<QList<qint64>>("misses"); // of each listed question
    // Six empty values, one for each question, so that exam() still builds six questions but gives
    // them no IDs.
    const IdList noIds{OptInt(), OptInt(), OptInt(), OptInt(), OptInt(), OptInt()};
    // Position 1 is missed in both runs and position 3 in the first only, which gives misses of 2
    // and 1 wherever the questions are recognised.
    const Runs twoRuns{{1, 3}, {1}};
    QTest::newRow("unique ids") << IdList{1, 2, 3, 4, 5, 6} << QStringList() << twoRuns << IdList{1, 2, 3, 4, 5, 6}
                                << true << QList<qsizetype>{1, 3} << QList<qint64>{2, 1};
    // Same IDs, other positions: the IDs win over the texts.
    QTest::newRow("ids moved") << IdList{1, 2, 3, 4, 5, 6} << QStringList() << twoRuns << IdList{6, 5, 4, 3, 2, 1}
                               << true << QList<qsizetype>{4, 2} << QList<qint64>{2, 1};
    // One question without an ID is enough to make the exam's IDs unusable; the whole exam is then
    // matched by text, not just that question.
    QTest::newRow("an id absent") << IdList{1, 2, 3, 4, 5, 6} << QStringList() << twoRuns
                                  << IdList{1, 2, OptInt(), 4, 5, 6} << false << QList<qsizetype>{1, 3}
                                  << QList<qint64>{2, 1};
    QTest::newRow("duplicate ids") << IdList{1, 2, 3, 4, 5, 6} << QStringList() << twoRuns << IdList{1, 1, 1, 4, 4, 4}
                                   << false << QList<qsizetype>{1, 3} << QList<qint64>{2, 1};
    // The current IDs are usable, so only IDs are compared. The runs have none, and although the
    // texts are equal there is no fallback to them: nothing is listed.
    QTest::newRow("runs without ids") << noIds << QStringList() << twoRuns << IdList{7, 8, 9, 10, 11, 12} << true
                                      << QList<qsizetype>{} << QList<qint64>{};
    // Two questions of one text missed in one run: one question, missed by one run.
    const QStringList shared{QStringLiteral("Question 1"), QStringLiteral("Same text"), QStringLiteral("Question 3"),
                             QStringLiteral("Same text"), QStringLiteral("Question 5"), QStringLiteral("Question 6")};
    // Positions 1 and 3 share a text. The question is listed once, at the first position that has
    // it, and the single run adds one miss rather than two.
    QTest::newRow("one text twice, both missed in one run") << noIds << shared << Runs{{1, 3}} << noIds << false
                                                            << QList<qsizetype>{1} << QList<qint64>{1};
    // A run's copy whose texts end in a blank asks the exam's questions.
    QStringList blankAtTheEnd;
    for (int i = 1; i <= 6; ++i)
        blankAtTheEnd.append(QStringLiteral("Question %1 ").arg(i));
    QTest::newRow("run's texts end in a blank") << noIds << blankAtTheEnd << twoRuns << noIds << false
                                                << QList<qsizetype>{1, 3} << QList<qint64>{2, 1};
}

void TestMissedRanking::recognisedByIdOrText()
{
    QFETCH(IdList, storedIds);
    QFETCH(QStringList, storedTexts);
    QFETCH(QList<QList<qsizetype>>, runs);
    QFETCH(IdList, currentIds);
    QFETCH(bool, byId);
    QFETCH(QList<qsizetype>, expected);
    QFETCH(QList<qint64>, misses);
    TestEnvironment env;
    qint64 savedAt = 0;
    // Raising savedAt inside the call gives the runs the times 1000, 2000 and so on, so later runs
    // in the row are also more recent.
    for (const QList<qsizetype> &wrong : runs)
        storeRun(exam(storedIds, storedTexts), wrong, savedAt += 1000);
    QStringList currentTexts; // the exam's texts are stored without blanks at the ends
    // With no stored texts this list stays empty, and exam() gives both sides the same numbered
    // texts.
    for (const QString &text : storedTexts)
        currentTexts.append(text.trimmed());
    const Exam current = exam(currentIds, currentTexts);
    // Checks the way of matching apart from the result, because several rows would give the same
    // ranking by ID and by text.
    QCOMPARE(QuestionKey::idsUsable(current), byId);
    const QList<MissedQuestion> ranking = filledRanking(current);
    QCOMPARE(positions(ranking), expected);
    QList<qint64> counted;
    for (const MissedQuestion &missed : ranking)
        counted.append(missed.misses);
    QCOMPARE(counted, misses);
}

void TestMissedRanking::olderRunsFilledOnce()
{
    TestEnvironment env;
    storeRun(sixQuestions(), {0}, 1000);
    storeRun(sixQuestions(), {0, 1}, 2000);
    storeRun(sixQuestions(), {1}, 3000);
    QCOMPARE(RunOutcomes::missing(code).size(), 3);
    QList<std::pair<qsizetype, qsizetype>> steps;
    // The callback reports once before the first run, as 0 of 3, and again after each run. It
    // holds steps by reference, which is sound because wait() returns only once the result is
    // there.
    const qsizetype filled =
        SyncWait::wait(MissedRanking::fill(code, [&steps](qsizetype done, qsizetype total) { steps.append({done, total}); })).kept;
    QCOMPARE(filled, 3);
    QCOMPARE(steps, (QList<std::pair<qsizetype, qsizetype>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    QVERIFY(RunOutcomes::missing(code).isEmpty());
    QCOMPARE(SyncWait::wait(MissedRanking::fill(code)).kept, 0);

    // A run finished later is the only one filled next time.
    storeRun(sixQuestions(), {4}, 4000);
    QCOMPARE(SyncWait::wait(MissedRanking::fill(code)).kept, 1);
    // Positions 0 and 1 have two misses each, and 1 was missed later (3000 against 2000). Position
    // 4 is the most recent of all at 4000 but has one miss, so it comes last: the count goes
    // before the time.
    QCOMPARE(positions(MissedRanking::rank(sixQuestions(), code, 20)), (QList<qsizetype>{1, 0, 4}));
}

void TestMissedRanking::deletedAndPausedRunsDoNotCount()
{
    TestEnvironment env;
    storeRun(sixQuestions(), {1}, 2000);
    storeRun(sixQuestions(), {2, 3, 4}, 3000, 1); // paused
    // Stored last although its time is the earliest: it then has the highest row id, which SQLite
    // can hand out again once the row is deleted. The check on reused below depends on this.
    const qint64 deleted = storeRun(sixQuestions(), {0, 1}, 1000);
    QCOMPARE(positions(filledRanking(sixQuestions())), (QList<qsizetype>{1, 0}));

    SyncWait::wait(ExamRepository::instance().deleteExamHistoryById(deleted));
    QCOMPARE(positions(MissedRanking::rank(sixQuestions(), code, 20)), (QList<qsizetype>{1}));
    // The id given again to another run does not bring the old outcomes back.
    const qint64 reused = storeRun(sixQuestions(), {5}, 4000);
    QCOMPARE(reused, deleted);
    // Had the old outcomes outlived their run, the new run under the same id would look already
    // scored and would not be listed here.
    QCOMPARE(RunOutcomes::missing(code), (QList<qint64>{reused}));
    QCOMPARE(positions(filledRanking(sixQuestions())), (QList<qsizetype>{5, 1}));
}

void TestMissedRanking::unreadableCopyIsNotTriedAgain()
{
    TestEnvironment env;
    storeRun(sixQuestions(), {0}, 1000);
    ExamHistory broken;
    broken.exam_uniquecode = code;
    broken.exam_test_uniquecode = QStringLiteral("broken");
    broken.not_finish = 0;
    broken.full_exam = QStringLiteral("not an exam file");
    SyncWait::wait(ExamRepository::instance().insertExamHistory(broken));
    // The broken run is counted as kept although its copy yields no misses. That record is what
    // stops the next fill from reading it again.
    QCOMPARE(SyncWait::wait(MissedRanking::fill(code)).kept, 2);
    QCOMPARE(SyncWait::wait(MissedRanking::fill(code)).kept, 0);
    QCOMPARE(positions(MissedRanking::rank(sixQuestions(), code, 20)), (QList<qsizetype>{0}));
}

void TestMissedRanking::finishedSaveKeepsOutcomes()
{
    TestEnvironment env;
    // This test goes through the real session and RunSaver instead of storeRun, to show that a
    // finished save stores the outcomes itself with no call to fill.
    const ExamList row = RunSteps::importRow(sixQuestions());
    RunSteps::startRun(row, ExamSetting{false, 1, 6, false});
    const QuestionList &questions = Global::initExam.exam.Questions;
    questions[3]->selectedOption = questions[3]->ChoicesItems[1];
    SyncWait::wait(RunSaver::saveExamHistory(false, 1));
    // A paused save keeps none.
    QCOMPARE(RunOutcomes::missing(code).size(), 0);
    QCOMPARE(MissedRanking::rank(sixQuestions(), code, 20).size(), 0);
    SyncWait::wait(RunSaver::saveExamHistory(true, 1));
    QVERIFY(RunOutcomes::missing(code).isEmpty());
    // Unanswered questions count as missed, as the score counts them.
    QCOMPARE(positions(MissedRanking::rank(sixQuestions(), code, 20)), (QList<qsizetype>{0, 1, 2, 3, 4, 5}));
}

void TestMissedRanking::readOnlyLibraryIsCountedInMemory()
{
    TestEnvironment env;
    storeRun(sixQuestions(), {0}, 1000);
    QCOMPARE(SyncWait::wait(MissedRanking::fill(code)).kept, 1);
    storeRun(sixQuestions(), {1, 2}, 2000);
    storeRun(sixQuestions(), {1}, 3000);
    // Drops the open connection, so that the next instance() opens the database under the new
    // directory mode.
    DbHelper::reset();
    const QString databases = QFileInfo(DbHelper::databasePath()).absolutePath();
    Unprivileged::openUp(databases);
    Unprivileged::setMode(databases, 0555);
    // These results are declared outside the block so that they can be compared after the mode is
    // restored; a failing QCOMPARE returns from the function at once.
    MissedRanking::Filled filled;
    QList<qsizetype> ranked;
    qsizetype stillMissing = -1;
    {
        Unprivileged user;
        QVERIFY(DbHelper::instance().isReadOnly());
        filled = SyncWait::wait(MissedRanking::fill(code));
        // The outcomes that could not be written are passed on to rank. Position 1 has two misses,
        // 2 has one at 2000, and 0 has one at 1000 from the outcomes kept earlier.
        ranked = positions(MissedRanking::rank(sixQuestions(), code, 20, filled.unstored));
        stillMissing = RunOutcomes::missing(code).size();
        DbHelper::reset();
    }
    Unprivileged::setMode(databases, 0755);
    // The two later runs are scored from their copies, beside the kept outcomes of the first.
    QCOMPARE(filled.kept, 0);
    QCOMPARE(filled.unstored.runs(), 2);
    QCOMPARE(ranked, (QList<qsizetype>{1, 2, 0}));
    QCOMPARE(stillMissing, 2);
}

void TestMissedRanking::deletedRunsTakeTheirOutcomes_data()
{
    QTest::addColumn<bool>("byCode");
    QTest::addColumn<qint64>("runsLeft");
    QTest::addColumn<qint64>("questionsLeft");
    QTest::newRow("one run") << false << qint64(1) << qint64(6);
    QTest::newRow("the exam's runs") << true << qint64(0) << qint64(0);
}

void TestMissedRanking::deletedRunsTakeTheirOutcomes()
{
    QFETCH(bool, byCode);
    QFETCH(qint64, runsLeft);
    QFETCH(qint64, questionsLeft);
    TestEnvironment env;
    const qint64 first = storeRun(sixQuestions(), {0}, 1000);
    storeRun(sixQuestions(), {1}, 2000);
    SyncWait::wait(MissedRanking::fill(code));
    // The table name is joined into the text because SQLite cannot bind a name as a parameter. A
    // result of -1 means the count could not be read, which no expected value equals.
    const auto rows = [](const QString &table) {
        SqliteStatement count(DbHelper::instance().database(), QStringLiteral("SELECT count(*) FROM ") + table);
        return count.step() ? count.integer(0, QStringLiteral("count")).value_or(-1) : -1;
    };
    QCOMPARE(rows(RunOutcomes::runTable), 2);
    // Every question of a run has a row, whether missed or not: two runs of six questions make 12.
    QCOMPARE(rows(RunOutcomes::questionTable), 12);
    // The trailing blank checks that deletion by code still finds the exam's runs when the code
    // passed in is not trimmed.
    if (byCode)
        SyncWait::wait(ExamRepository::instance().deleteExamHistory(code + QStringLiteral(" ")));
    else
        SyncWait::wait(ExamRepository::instance().deleteExamHistoryById(first));
    // Gone at once, not at the next fill.
    QCOMPARE(rows(RunOutcomes::runTable), runsLeft);
    QCOMPARE(rows(RunOutcomes::questionTable), questionsLeft);
}

// Creates a QCoreApplication but no GUI application, so the tests need no display.
QTEST_GUILESS_MAIN(TestMissedRanking)
#include "tst_missedranking.moc"
