// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureFixtures.h"
#include "TestScreens.h"

#include "core/common/SyncWait.h"

#include "core/app/Global.h"
#include "core/scoring/ExamScoringService.h"
#include "core/session/ExamSessionService.h"
#include "core/session/RunSaver.h"
#include "core/store/ExamRepository.h"
#include "core/store/FileExistenceCache.h"
#include "gui/questions/DragDropPicture.h"
#include "gui/questions/DraggableWidget.h"
#include "gui/questions/DropTarget.h"
#include "gui/questions/HotAreaButton.h"
#include "gui/questions/HotAreaPicture.h"
#include "gui/questions/HotAreaWidget.h"
#include "support/RunSteps.h"
#include "support/TestEnvironment.h"

#include <QtTest>

using OptInt = std::optional<qint64>;
using OptText = std::optional<QString>;
using namespace PictureFixtures;

namespace {

// One drag-and-drop question (labels Router and Switch, their targets in the other order) and
// one hot-area question (the areas at PlaceY 20 and 160 are correct).
Exam pictureExam()
{
    Exam exam;
    exam.ExamTitle = QStringLiteral("Picture exam");
    exam.ExamCode = QStringLiteral("PIC-1");
    exam.UniqueCode = QStringLiteral("PICTURES-1");

    // The drag question comes first and the hot-area question second, so the views below are
    // opened with 0 and 1.
    auto drag = std::make_shared<Questions>();
    drag->ID = 1;
    drag->QuestionType = Questions::dragAndDrop;
    drag->AskHtml = QStringLiteral("Drag<br/><img src=\"[HTTPPATH]net.png\" />");
    ImagesItems dragImage = answerImage(QStringLiteral("net.png"), 600, 300);
    // Each place is listed twice because only entries at even indices become tiles or targets:
    // four entries give two labels, from indices 0 and 2.
    dragImage.SelectedCoordinates = {tile("Router", 20, 20), tile("Router", 20, 20),
                                     tile("Switch", 20, 100), tile("Switch", 20, 100)};
    // The targets stand in the opposite order to the labels, so dropping each label on the target
    // beside it is wrong. Router is right on the second target, Switch on the first.
    dragImage.PlacedCoordinates = {tile("Switch", 400, 20), tile("Switch", 400, 20),
                                   tile("Router", 400, 100), tile("Router", 400, 100)};
    drag->ImagesItems = {dragImage};

    auto hot = std::make_shared<Questions>();
    hot->ID = 2;
    hot->QuestionType = Questions::hotArea;
    hot->AskHtml = QStringLiteral("Pick<br/><img src=\"[HTTPPATH]map.png\" />");
    ImagesItems hotImage = answerImage(QStringLiteral("map.png"), 600, 300);
    hotImage.SelectedCoordinates = {tile("eu", 30, 20), tile("us", 30, 90), tile("eu2", 30, 160)};
    // The right areas are repeated here at the same positions as in the list above; "us" at 90 is
    // missing and so is a wrong choice.
    hotImage.PlacedCoordinates = {tile("eu", 30, 20), tile("eu2", 30, 160)};
    hot->ImagesItems = {hotImage};

    exam.Questions = {drag, hot};
    return exam;
}

} // namespace

// Answers given in the picture views, saved with the run, read back and scored by the
// program's own saving and scoring.
class TestDragDropSaved : public QObject
{
    Q_OBJECT

private slots:
    void answersSurviveSaveAndResume_data();
    void answersSurviveSaveAndResume();
};

void TestDragDropSaved::answersSurviveSaveAndResume_data()
{
    QTest::addColumn<bool>("rightDrops");
    QTest::addColumn<OptInt>("incorrect");

    // The second column is the expected number of wrong questions. The hot-area question is
    // answered right in both rows, so swapping the labels gives 1 and not 2.
    QTest::newRow("both questions right") << true << OptInt(0);
    QTest::newRow("labels swapped") << false << OptInt(1);
}

// Answers both questions in real views, pauses the run, reads it back, resumes and scores it, then
// finishes it and reads it again. The count of wrong answers has to be the same at each of these
// stages.
void TestDragDropSaved::answersSurviveSaveAndResume()
{
    QFETCH(bool, rightDrops);
    QFETCH(OptInt, incorrect);

    TestEnvironment env;
    // The cache is not part of the environment, so it is emptied for each row; otherwise answers
    // about files from the row before could carry over.
    FileExistenceCache::reset();
    RunSteps::startRun(RunSteps::importRow(pictureExam()), ExamSetting{false, 1, 2, false});
    // A reference, not a copy: after continueRun() the same name shows the resumed run, which the
    // later checks depend on.
    const InitExam &run = Global::initExam;
    QCOMPARE(run.exam.Questions.size(), 2);

    {
        // The views live in a block of their own and are gone before the run is saved, so what is
        // saved must already be in the run's data and not only in the widgets.
        DraggableWidget view(testSession(), 0);
        view.resize(700, 500);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QList<DropTarget *> targets = view.pictures().first()->targets();
        QCOMPARE(targets.size(), 2); // labels 0 Router, 1 Switch; targets 2 Switch, 3 Router
        // The third argument is the drag id of the label. In the right case the first target,
        // Switch, gets label 1 and the second, Router, gets label 0; otherwise the two change
        // places.
        QVERIFY(dropOn(view, targets[0], rightDrops ? "1" : "0"));
        QVERIFY(dropOn(view, targets[1], rightDrops ? "0" : "1"));

        HotAreaWidget hot(testSession(), 1);
        hot.resize(700, 500);
        hot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&hot));
        const QList<HotAreaButton *> areas = hot.pictures().first()->areas();
        // Areas 0 and 2 are "eu" and "eu2", the two right ones; "us" between them is left alone.
        QTest::mouseClick(areas[0], Qt::LeftButton);
        QTest::mouseClick(areas[2], Qt::LeftButton);
    }

    ExamSessionService::instance().goTo(1);
    // With false the run is stored as paused, with true further down as done. SyncWait blocks
    // until the save has finished, so the query after it finds the row.
    SyncWait::wait(RunSaver::saveExamHistory(false, 12));
    const QList<ExamHistory> paused = SyncWait::wait(ExamRepository::instance().queryPausedExamsHistory());
    QCOMPARE(paused.size(), 1);
    QCOMPARE(paused.first().incorrect_count, incorrect);

    // Resumed: the stored copy holds the same placement, scores the same and shows it again.
    RunSteps::continueRun(paused.first());
    QCOMPARE(ExamScoringService().score(run.exam).incorrectCount, incorrect.value());
    const ImagesItems &image = run.exam.Questions[0]->ImagesItems.last();
    // Two numberings meet here: `id` is the index within its own list, so the first target has
    // "0", while drag ids count the labels first and give the same target "2".
    QCOMPARE(image.PlacedCoordinates[0].id, OptText("0"));
    QCOMPARE(image.PlacedCoordinates[0].receiveLabel, OptText(rightDrops ? "Switch" : "Router"));
    QCOMPARE(image.PlacedCoordinates[2].receiveLabel, OptText(rightDrops ? "Router" : "Switch"));
    // Router's entry names the target by drag id: 3 is the Router target, 2 the Switch target.
    QCOMPARE(image.SelectedCoordinates[0].targetId, OptText(rightDrops ? "3" : "2"));
    QVERIFY(run.exam.Questions[1]->ImagesItems.last().SelectedCoordinates[2].clicked);

    DraggableWidget resumed(testSession(), 0);
    resumed.resize(700, 500);
    resumed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&resumed));
    const QList<DropTarget *> targets = resumed.pictures().first()->targets();
    // The new view has seen no drop, so the name and the placed flags can come only from the
    // stored answer.
    QCOMPARE(targets[0]->accessibleName(), QString(rightDrops ? "Target 1: Switch" : "Target 1: Router"));
    QVERIFY(resumed.board().entry("0")->placed);
    QVERIFY(resumed.board().entry("1")->placed);

    ExamSessionService::instance().goTo(2);
    // Saves the resumed run a second time, now as finished; the stored count must be unchanged
    // after the detour through the pause.
    SyncWait::wait(RunSaver::saveExamHistory(true, 3));
    const QList<ExamHistory> done =
        SyncWait::wait(ExamRepository::instance().queryDoneExamsHistory(QStringLiteral("PICTURES-1")));
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.first().incorrect_count, incorrect);
}

QTEST_MAIN(TestDragDropSaved)
#include "tst_dragdropsaved.moc"
