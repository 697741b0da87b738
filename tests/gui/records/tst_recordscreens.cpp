// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordFixtures.h"
#include "ScreenSteps.h"
#include "TestScreens.h"

#include "core/app/Global.h"
#include "core/common/SyncWait.h"
#include "core/l10n/S.h"
#include "core/store/ListingQueries.h"
#include "gui/navigation/Navigator.h"
#include "gui/questions/QuestionsWidget.h"
#include "gui/records/DownloadfilesPage.h"
#include "gui/records/ExamHistoryPage.h"
#include "gui/records/ExamListModel.h"
#include "gui/records/ExamListPanel.h"
#include "gui/records/RecordListBody.h"
#include "gui/records/RunListModel.h"
#include "gui/records/RunListPanel.h"
#include "gui/records/StoredRunOpener.h"
#include "gui/runs/TestMainPage.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/MainPage.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/widgets/AlertDialog.h"
#include "gui/widgets/SlidableListView.h"
#include "support/AccessibilityCheck.h"
#include "support/HeldWorkers.h"
#include "support/TestEnvironment.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace RecordFixtures;

using ScreenSteps::screenNames;

namespace {

// Clicks a button of the dialog by its object name, such as "deleteButton". The dialog and the
// button must exist, as neither is checked here.
void press(AlertDialog *dialog, const char *button)
{
    QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
}

} // namespace

// Drives the history and file manager screens with real mouse input and compares the rows, the
// stack of screens and the stored data. Runs and exams are stored before a screen is built. Work
// that finishes later is awaited with the QTRY macros; where nothing is supposed to happen, a
// fixed wait is used instead.
class TestRecordScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        S::load(QStringLiteral("en"));
    }

    void historyScreenWithoutRunsIsAnEmptyList()
    {
        TestEnvironment env;
        signIn();
        // The history page is the root screen here, with no MainPage beneath it.
        AppRoot root(testScreens(), testScreens().examHistoryPage());
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        auto *page = qobject_cast<ExamHistoryPage *>(root.navigator()->current());
        QVERIFY(page);
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("appBarTitle"))->text(), QStringLiteral("Test History"));
        // An empty list must be told apart from one that is still loading, since both have no
        // rows.
        QVERIFY(!page->panel()->body()->isLoading());
        QCOMPARE(page->panel()->model()->rowCount(), 0);
        QVERIFY_ACCESSIBLE_NAMES(page);
    }

    void historyScreenRows()
    {
        TestEnvironment env;
        signIn();
        // Local midnight at the turn of the year: a conversion through another time zone would
        // show a different hour and possibly the year 2023.
        const qint64 newYear = QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::LocalTime).toMSecsSinceEpoch();
        addRun(QStringLiteral("u-x"), QStringLiteral("X-100"), 0, 40, 0, 8, newYear);       // 80.0, red
        addRun(QStringLiteral("u-x"), QStringLiteral("X-100"), 0, 10000, 0, 1999, newYear); // 80.01, green
        addRun(QStringLiteral("u-x"), QStringLiteral("X-100"), 1, 40, 15, 0, newYear);      // question 26 of 40
        AppRoot root(testScreens(), testScreens().examHistoryPage());
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        auto *page = qobject_cast<ExamHistoryPage *>(root.navigator()->current());
        const QString date = QStringLiteral("Jan 01 , 2024   00:00");
        // All three runs have the same time, and the one stored last comes first. The paused run
        // has 15 of 40 questions open and so reads 25/40.
        QCOMPARE(rowTexts(page->panel()->view()),
                 (QStringList{"X-100 (25/40), " + date, "X-100 80.01%, " + date, "X-100 80.0%, " + date}));
        const RunListModel *model = page->panel()->model();
        QVERIFY(RunListModel::isPaused(model->at(0)));
        // The two finished runs lie on either side of the pass mark: 8001 of 10000 right is 80.01
        // % and passes, while exactly 80.0 % does not.
        QVERIFY(RunListModel::passed(model->at(1)));
        QVERIFY(!RunListModel::passed(model->at(2)));
        QVERIFY_ACCESSIBLE_NAMES(page);
    }

    void historyScreenOpensRuns_data()
    {
        QTest::addColumn<qint64>("notFinish");
        QTest::addColumn<int>("button");
        QTest::addColumn<qint64>("question");
        // Both buttons of a paused row, label and icon, must do the same. 40 questions with 15
        // open continue at index 25, counted from zero.
        QTest::newRow("continue by the label") << qint64(1) << 0 << qint64(25);
        QTest::newRow("continue by the icon") << qint64(1) << 1 << qint64(25);
        QTest::newRow("view") << qint64(0) << 0 << qint64(0);
    }

    void historyScreenOpensRuns()
    {
        QFETCH(qint64, notFinish);
        QFETCH(int, button);
        QFETCH(qint64, question);
        TestEnvironment env;
        signIn();
        // Only a paused run has open questions; a finished one is stored with none and opens at
        // its first question.
        addRun(QStringLiteral("u-x"), QStringLiteral("X-100"), notFinish, 40, notFinish ? 15 : 0, 2);
        AppRoot root(testScreens(), new MainPage(testScreens()));
        root.navigator()->push(testScreens().examHistoryPage());
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        auto *page = qobject_cast<ExamHistoryPage *>(root.navigator()->current());
        clickRowButton(page->panel()->view(), 0, button);
        QTRY_COMPARE(screenNames(root.navigator()), (QStringList{"MainPage", "ExamHistoryPage", "TestMainPage"}));
        QCOMPARE(Global::initExam.currentQuestion, question);
        // Only a continued run may be modified; viewing a finished one leaves the flag off.
        QCOMPARE(Global::initExam.isModify, notFinish == 1);
    }

    void runnerIsNotOpenedForAClosedScreen()
    {
        TestEnvironment env;
        signIn();
        addRun(QStringLiteral("u-x"), QStringLiteral("X-100"), 1, 400, 15, 2);
        AppRoot root(testScreens(), new MainPage(testScreens()));
        root.navigator()->push(testScreens().examHistoryPage());
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        auto *page = qobject_cast<ExamHistoryPage *>(root.navigator()->current());
        // The workers are held busy, so the screen is surely gone before the copy is decoded.
        HeldWorkers workers;
        clickRowButton(page->panel()->view(), 0);
        root.navigator()->pop();
        workers.release();
        // There is no event to wait for when nothing should open, so the released work gets a
        // fixed time to finish and do its harm.
        QTest::qWait(300);
        QCOMPARE(screenNames(root.navigator()), QStringList{"MainPage"});
        // The stack of screens would not reveal a runner that was built but not pushed, so the
        // whole object tree is searched.
        QVERIFY(root.findChildren<TestMainPage *>().isEmpty());
    }

    // The runner's frame is built while the copy decodes; it is pushed only for a run that was
    // continued and is deleted otherwise.
    void openingAStoredRunLeavesOneRunnerOrNone_data()
    {
        // Each row sets a cause and its result: only a copy that can be decoded and is still
        // wanted leaves a runner behind.
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<bool>("wanted");
        QTest::addColumn<bool>("opened");
        QTest::newRow("continued") << false << true << true;
        QTest::newRow("list left while decoding") << false << false << false;
        QTest::newRow("copy cannot be decoded") << true << true << false;
    }

    void openingAStoredRunLeavesOneRunnerOrNone()
    {
        QFETCH(bool, damaged);
        QFETCH(bool, wanted);
        QFETCH(bool, opened);
        TestEnvironment env;
        signIn();
        const qint64 id = addRun(QStringLiteral("u-x"), QStringLiteral("X-100"), 1, 40, 15, 2);
        // The run is read back so that its copy can be damaged in memory; the stored row stays as
        // it is.
        std::optional<ExamHistory> record = SyncWait::wait(ListingQueries::runById(id));
        QVERIFY(record);
        if (damaged)
            record->full_exam = QStringLiteral("not an exam file");
        AppRoot root(testScreens(), new MainPage(testScreens()));
        root.resize(900, 700);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));

        bool result = false;
        bool threw = false;
        // A copy that cannot be decoded is reported by an exception, which SyncWait::wait passes
        // on to the caller. Leaving the list early is no error and just yields false.
        try {
            // The last argument is the question whether the run is still wanted; here it gives the
            // fixed answer of the data row.
            result = SyncWait::wait(StoredRunOpener::openRecord(testScreens(), root.navigator(), *record, [wanted] { return wanted; }));
        } catch (const std::exception &) {
            threw = true;
        }
        QCOMPARE(threw, damaged);
        QCOMPARE(result, opened);
        // Counts runners anywhere below the root, so one that was prepared and then not needed
        // must already be deleted.
        QCOMPARE(root.findChildren<TestMainPage *>().size(), opened ? 1 : 0);
        if (!opened) {
            QCOMPARE(screenNames(root.navigator()), QStringList{"MainPage"});
            return;
        }
        QCOMPARE(screenNames(root.navigator()), (QStringList{"MainPage", "TestMainPage"}));
        auto *runner = qobject_cast<TestMainPage *>(root.navigator()->current());
        // The label counts from one: 25 questions are done, so the 26th is shown.
        QCOMPARE(runner->progressLabel()->text(), QStringLiteral("26 / 40"));
        QVERIFY(runner->clock()->isActive());
        // The first page is shown, laid out at the runner's width.
        QWidget *page = runner->questionsWidget()->page();
        QVERIFY(page->isVisible());
        const QLabel *question = runner->questionsWidget()->questionArea()->findChild<QLabel *>();
        QVERIFY(question && question->isVisible());
        // A label that was not laid out again at the runner's size would stay narrow, so more than
        // half the width is taken as proof of the layout.
        QVERIFY2(question->width() > runner->width() / 2, qPrintable(QString::number(question->width())));
    }

    void historyScreenDeletes_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("rowsLeft");
        QTest::newRow("cancel keeps the row") << "cancelButton" << 2;
        QTest::newRow("delete removes it") << "deleteButton" << 1;
    }

    void historyScreenDeletes()
    {
        QFETCH(QString, button);
        QFETCH(int, rowsLeft);
        TestEnvironment env;
        signIn();
        addRun(QStringLiteral("u-x"), QStringLiteral("X-100"), 0, 40, 0, 1);
        // Kept to show that the newest run is in row 0, the row that is dragged and deleted below.
        const qint64 later = addRun(QStringLiteral("u-x"), QStringLiteral("X-100"), 0, 40, 0, 2);
        AppRoot root(testScreens(), testScreens().examHistoryPage());
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        auto *page = qobject_cast<ExamHistoryPage *>(root.navigator()->current());
        QCOMPARE(page->panel()->model()->at(0).id, later); // the later run first
        SlidableListView *view = page->panel()->view();
        // A drag to the left by half the width; the offset read after the animation must be
        // exactly that, with a negative sign.
        dragRow(view, 0, -view->viewport()->width() / 2);
        QTRY_VERIFY(!view->isAnimating());
        QCOMPARE(view->slideOffset(view->model()->index(0, 0)), -view->viewport()->width() / 2);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, actionCentre(view));
        QTRY_VERIFY(!view->openRow().isValid()); // the row slides shut
        AlertDialog *dialog = confirmDialog(&root);
        press(dialog, qPrintable(button));
        QTRY_COMPARE(page->panel()->model()->rowCount(), rowsLeft);
        // When cancelling, the two rows are there from the start and the check above passes at
        // once. The pause gives a deletion started by mistake time to show.
        QTest::qWait(50);
        QCOMPARE(page->panel()->model()->rowCount(), rowsLeft);
        // The store is compared as well, as the list alone could lose a row without the run being
        // deleted.
        QCOMPARE(storedRuns(QStringLiteral("u-x")), rowsLeft);
    }

    void importActionPushesTheImportScreen()
    {
        TestEnvironment env;
        signIn();
        AppRoot root(testScreens(), testScreens().examHistoryPage());
        root.show();
        QTest::mouseClick(root.navigator()->current()->findChild<QToolButton *>(QStringLiteral("importAction")), Qt::LeftButton);
        QCOMPARE(screenNames(root.navigator()), (QStringList{"ExamHistoryPage", "ImportLocalPage"}));
    }

    void fileManagerRowsAndHome()
    {
        TestEnvironment env;
        signIn();
        importExam(QStringLiteral("u-x"), QStringLiteral("X-100"), QStringLiteral("2.0"), 40);
        AppRoot root(testScreens(), new MainPage(testScreens()));
        root.navigator()->push(testScreens().downloadfilesPage());
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        auto *page = qobject_cast<DownloadfilesPage *>(root.navigator()->current());
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("appBarTitle"))->text(), QStringLiteral("Download Files"));
        QCOMPARE(rowTexts(page->panel()->view()), QStringList{"X-100 2.0"});
        QVERIFY_ACCESSIBLE_NAMES(page);
        // Home leaves the file manager and puts a new MainPage on top of the first one, so the
        // stack holds two of them.
        QTest::mouseClick(page->findChild<QToolButton *>(QStringLiteral("homeButton")), Qt::LeftButton);
        QCOMPARE(screenNames(root.navigator()), (QStringList{"MainPage", "MainPage"}));
        auto *home = qobject_cast<MainPage *>(root.navigator()->current());
        QCOMPARE(home->initialTab(), 0);
        // The new page starts on its first tab and without a filter.
        QVERIFY(!home->filterUniqueCode());
    }

    void fileManagerEmptyAfterDeletingTheOnlyExam()
    {
        TestEnvironment env;
        signIn();
        // The returned record is kept because its file paths are needed after the exam has been
        // deleted.
        const ExamList exam = importExam(QStringLiteral("u-x"), QStringLiteral("X-100"), QStringLiteral("2.0"), 40);
        // A run of the same exam, to show that deleting the exam takes its runs along.
        addRun(QStringLiteral("u-x"), QStringLiteral("X-100"), 1, 40, 10, 0);
        AppRoot root(testScreens(), testScreens().downloadfilesPage());
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        auto *page = qobject_cast<DownloadfilesPage *>(root.navigator()->current());
        SlidableListView *view = page->panel()->view();
        // A positive distance drags to the right, which must uncover the action just as a drag to
        // the left does.
        dragRow(view, 0, view->viewport()->width() / 2); // the other way
        QTRY_VERIFY(!view->isAnimating());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, actionCentre(view));
        press(confirmDialog(&root), "deleteButton");
        QTRY_COMPARE(page->panel()->model()->rowCount(), 0);
        QVERIFY(!page->panel()->body()->isLoading());
        QCOMPARE(storedExams(), 0);
        QCOMPARE(storedRuns(QStringLiteral("u-x")), 0);
        // The exam's file and its image folder must be gone from the disk too, not only the
        // entries in the store.
        QVERIFY(!QFileInfo::exists(*exam.exam_filename));
        QVERIFY(!QFileInfo::exists(*exam.exam_imagepath));
    }

    void fileManagerWithoutExamsIsEmpty()
    {
        TestEnvironment env;
        signIn();
        AppRoot root(testScreens(), testScreens().downloadfilesPage());
        root.show();
        auto *page = qobject_cast<DownloadfilesPage *>(root.navigator()->current());
        // Nothing is awaited after show(), so the list must be empty and no longer loading as soon
        // as the screen is up.
        QCOMPARE(page->panel()->model()->rowCount(), 0);
        QVERIFY(!page->panel()->body()->isLoading());
    }
};

QTEST_MAIN(TestRecordScreens)
#include "tst_recordscreens.moc"
