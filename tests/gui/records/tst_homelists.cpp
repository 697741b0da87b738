// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordFixtures.h"
#include "ScreenSteps.h"
#include "TestScreens.h"

#include "core/app/Global.h"
#include "core/l10n/S.h"
#include "core/store/DbHelper.h"
#include "gui/navigation/Navigator.h"
#include "gui/navigation/Toast.h"
#include "gui/records/DeleteConfirmDialog.h"
#include "gui/records/ExamHistoryWidget.h"
#include "gui/records/ExamListModel.h"
#include "gui/records/ExamListPanel.h"
#include "gui/records/ExamListWidget.h"
#include "gui/records/ExamPausedWidget.h"
#include "gui/records/RecordListBody.h"
#include "gui/records/RunListModel.h"
#include "gui/records/RunListPanel.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/MainPage.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/widgets/AlertDialog.h"
#include "gui/widgets/SlidableListView.h"
#include "gui/widgets/SwipePager.h"
#include "support/AccessibilityCheck.h"
#include "support/HeldWorkers.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

using namespace RecordFixtures;

using ScreenSteps::screenNames;

namespace {

// Searches the whole widget tree below the current screen and returns the first match, so it suits
// a tab type that a screen holds once. The result is null when the screen has no such tab.
template<typename Tab>
Tab *tabOf(Navigator *navigator)
{
    return navigator->current()->findChild<Tab *>();
}

// How the confirmation ends: a button, Escape, or the window closed.
void finishDialog(AlertDialog *dialog, const QString &how)
{
    // "delete" and "cancel" press the buttons by object name and "escape" goes through the
    // keyboard. Any other word, such as "closed" in the data rows, closes the window, so a
    // misspelt word ends up there too.
    if (how == QLatin1String("delete"))
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("deleteButton")), Qt::LeftButton);
    else if (how == QLatin1String("cancel"))
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
    else if (how == QLatin1String("escape"))
        QTest::keyClick(dialog, Qt::Key_Escape);
    else
        dialog->close();
}

} // namespace

// Drives the exam list, the paused runs and the finished runs through real screens over a real
// database. A test makes its own TestEnvironment, signs in or out, and stores its rows before it
// builds the screen, because the lists are filled while the screen is made. What follows a click
// or a deletion may come later from a worker, so those results are awaited with the QTRY macros.
class TestHomeLists : public QObject
{
    Q_OBJECT

private slots:
    // The tests compare literal English texts, so the language is fixed once before the first of
    // them runs.
    void initTestCase()
    {
        S::load(QStringLiteral("en"));
    }

    // QtTest calls this before every test function and again for each data row, ahead of the
    // TestEnvironment the test makes itself. A row that signed out therefore does not leave the
    // next one starting signed out.
    void init()
    {
        signIn();
    }

    void examRowsReadAsStored()
    {
        TestEnvironment env;
        signIn();
        importExam(QStringLiteral("u-az900"), QStringLiteral("AZ-900"), QStringLiteral("2.1"), 65);
        importExam(QStringLiteral("u-az104"), QStringLiteral("AZ-104"), QStringLiteral("1.0"), 3);
        AppRoot root(testScreens(), new MainPage(testScreens()));
        root.show();
        auto *tab = tabOf<ExamListWidget>(root.navigator());
        QVERIFY(tab);
        // Checked straight after show() with no event loop in between: the list must already be
        // read by then.
        QVERIFY(!tab->panel()->body()->isLoading());
        // The latest import comes first: AZ-104 was stored second and stands on top.
        QCOMPARE(rowTexts(tab->panel()->view()),
                 (QStringList{"AZ-104 1.0, Questions: 3", "AZ-900 2.1, Questions: 65"}));
        // The list holds the rows without their stored copies.
        QVERIFY(!tab->panel()->model()->at(0).full_exam.has_value());
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QVERIFY_ACCESSIBLE_NAMES(tab);
    }

    void emptyListsShowNoRows()
    {
        TestEnvironment env;
        signIn();
        AppRoot root(testScreens(), new MainPage(testScreens()));
        root.show();
        auto *home = qobject_cast<MainPage *>(root.navigator()->current());
        for (auto *view : home->findChildren<SlidableListView *>())
            QCOMPARE(view->model()->rowCount(), 0);
        // The loops here would pass over an empty result without checking anything. This count
        // proves that the lists of all three tabs exist from the start, including those of the
        // tabs not in front.
        QCOMPARE(home->findChildren<SlidableListView *>().size(), 3);
        for (auto *body : home->findChildren<RecordListBody *>())
            QVERIFY(!body->isLoading());
    }

    // A paused run shows answered/total, a finished one its share of correct answers. The last
    // column is the expected result of RunListModel::passed, which takes more than 80 percent.
    void runStatusTexts_data()
    {
        QTest::addColumn<qint64>("notFinish");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("incomplete");
        QTest::addColumn<qint64>("incorrect");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passed");
        // 28 of 40 questions are still open, so 40 - 28 = 12 are answered.
        QTest::newRow("paused 12 of 40") << qint64(1) << qint64(40) << qint64(28) << qint64(0) << "AZ-900 (12/40), Questions: 40" << true;
        // 8 wrong of 40 leaves 32/40 = 80.0%. The limit itself does not pass; the next row, with
        // 33/40 = 82.5%, does.
        QTest::newRow("exactly 80 is red") << qint64(0) << qint64(40) << qint64(0) << qint64(8) << "AZ-900 80.0%, Questions: 40" << false;
        QTest::newRow("82.5 is green") << qint64(0) << qint64(40) << qint64(0) << qint64(7) << "AZ-900 82.5%, Questions: 40" << true;
        // 2/3 is rounded to two decimals. The other rows show that a trailing zero is dropped but
        // one decimal stays: 82.5 and 80.0.
        QTest::newRow("2 of 3") << qint64(0) << qint64(3) << qint64(0) << qint64(1) << "AZ-900 66.67%, Questions: 3" << false;
        // A run without questions must not divide by zero: it reads as 0.0% and does not pass.
        QTest::newRow("no questions") << qint64(0) << qint64(0) << qint64(0) << qint64(0) << "AZ-900 0.0%, Questions: 0" << false;
    }

    void runStatusTexts()
    {
        QFETCH(qint64, notFinish);
        QFETCH(qint64, count);
        QFETCH(qint64, incomplete);
        QFETCH(qint64, incorrect);
        QFETCH(QString, text);
        QFETCH(bool, passed);
        TestEnvironment env;
        signIn();
        addRun(QStringLiteral("u1"), QStringLiteral("AZ-900"), notFinish, count, incomplete, incorrect);
        // The list is the root screen here, without a home page around it; std::nullopt means no
        // filter, so runs of any exam are listed.
        AppRoot root(testScreens(), notFinish == 1 ? testScreens().examPausedWidget(std::nullopt)
                                    : testScreens().examHistoryWidget(std::nullopt));
        root.show();
        // Both screens derive from RunListTab, so one cast serves the paused and the finished
        // case.
        auto *tab = qobject_cast<RunListTab *>(root.navigator()->current());
        QCOMPARE(rowTexts(tab->panel()->view()), QStringList{text});
        QCOMPARE(RunListModel::passed(tab->panel()->model()->at(0)), passed);
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QVERIFY_ACCESSIBLE_NAMES(tab);
    }

    // The timeKeys text starts with a comma because it is added behind other keys in the JSON of
    // the stored run.
    void timedRunsShowTheirTime_data()
    {
        QTest::addColumn<qint64>("notFinish");
        QTest::addColumn<QString>("timeKeys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mark");
        // A paused run shows what is left: 2700 s = 45:00.
        QTest::newRow("paused: time left") << qint64(1) << R"(,"timeLimitSec":5400,"remainingSec":2700)"
                                           << "AZ-900 (12/40), Questions: 40, Timed run, 45:00 left" << "45:00";
        // A finished run shows what was used: 5400 - 168 = 5232 s, which is 87 min 12 s. Minutes
        // run on past 60 instead of turning into hours.
        QTest::newRow("finished: time used") << qint64(0) << R"(,"timeLimitSec":5400,"remainingSec":168)"
                                             << "AZ-900 82.5%, Questions: 40, Timed run, 87:12 used" << "87:12";
        // The limit is a string here, not a number. The run must then read like an untimed one,
        // with an empty mark and no time in its row text.
        QTest::newRow("damaged: no mark") << qint64(0) << R"(,"timeLimitSec":"90","remainingSec":1)"
                                          << "AZ-900 82.5%, Questions: 40" << "";
    }

    void timedRunsShowTheirTime()
    {
        QFETCH(qint64, notFinish);
        QFETCH(QString, timeKeys);
        QFETCH(QString, text);
        QFETCH(QString, mark);
        TestEnvironment env;
        signIn();
        // Gives the same rows as in runStatusTexts: 40 - 28 = 12 answered when paused, 33/40 =
        // 82.5% when finished. The date is the default value, spelled out because timeKeys comes
        // after it.
        addRun(QStringLiteral("u1"), QStringLiteral("AZ-900"), notFinish, 40, notFinish ? 28 : 0, notFinish ? 0 : 7,
               1709629620000, timeKeys);
        AppRoot root(testScreens(), notFinish == 1 ? testScreens().examPausedWidget(std::nullopt)
                                    : testScreens().examHistoryWidget(std::nullopt));
        root.show();
        auto *tab = qobject_cast<RunListTab *>(root.navigator()->current());
        QCOMPARE(rowTexts(tab->panel()->view()), QStringList{text});
        QCOMPARE(RunListModel::timeMarkText(tab->panel()->model()->at(0)), mark);
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QVERIFY_ACCESSIBLE_NAMES(tab);
    }

    // "choice" is used as the position of the entry in the menu, "tab" is the index of the home
    // tab it must open: 1 for paused runs, 2 for finished ones.
    void historyMenuEntryOpensFilteredHomeNewestFirst_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("tab");
        QTest::newRow("history") << int(ExamListWidget::History) << 2;
        QTest::newRow("paused sessions") << int(ExamListWidget::PausedSessions) << 1;
    }

    void historyMenuEntryOpensFilteredHomeNewestFirst()
    {
        QFETCH(int, choice);
        QFETCH(int, tab);
        TestEnvironment env;
        signIn();
        importExam(QStringLiteral("u-x"), QStringLiteral("X-100"), QStringLiteral("1"), 40);
        importExam(QStringLiteral("u-y"), QStringLiteral("Y-200"), QStringLiteral("1"), 40);
        // The runs must be of the kind the opened tab lists, or it would be empty whatever the
        // filter does.
        const qint64 notFinish = tab == 1 ? 1 : 0;
        // The run of Y-200 lies between the two of X-100, so the test sees both that the filter
        // drops it and in which order the other two come.
        addRun(QStringLiteral("u-x"), QStringLiteral("X-100"), notFinish, 40, notFinish ? 30 : 0, 10);
        addRun(QStringLiteral("u-y"), QStringLiteral("Y-200"), notFinish, 40, notFinish ? 20 : 0, 0);
        addRun(QStringLiteral("u-x"), QStringLiteral("X-100"), notFinish, 40, notFinish ? 10 : 0, 4);
        AppRoot root(testScreens(), new MainPage(testScreens()));
        root.show();
        auto *exams = tabOf<ExamListWidget>(root.navigator());
        // Row 1 is X-100 because Y-200 was imported later and stands above it. The menu is opened
        // on this row.
        QCOMPARE(exams->panel()->model()->at(1).exam_code, QStringLiteral("X-100"));

        // openMenu returns while the menu is still open, so the test can read its entries and
        // trigger one itself.
        QMenu *menu = exams->openMenu(1, QPoint(100, 100));
        const QList<QAction *> actions = menu->actions();
        // The size is compared first, so that at(choice) below stays within the list.
        QCOMPARE(actions.size(), 5);
        QStringList texts;
        for (QAction *action : actions)
            texts.append(action->text());
        // The order matters beyond the looks: the ExamListWidget values serve as indexes into
        // these actions.
        QCOMPARE(texts, (QStringList{"Quick start", "Paused sessions", "History", "Print exam\u2026", "Delete"}));
        actions.at(choice)->trigger();
        menu->close();

        // The filtered home is pushed on top; the first one stays below it, so going back returns
        // to the full list.
        QCOMPARE(screenNames(root.navigator()), (QStringList{"MainPage", "MainPage"}));
        auto *second = qobject_cast<MainPage *>(root.navigator()->current());
        QCOMPARE(second->currentTab(), tab);
        QCOMPARE(second->filterUniqueCode(), std::optional<QString>(QStringLiteral("u-x")));
        // The casts give both branches the common base type, which the conditional operator needs.
        auto *runs = tab == 1 ? static_cast<RunListTab *>(second->findChild<ExamPausedWidget *>())
                              : static_cast<RunListTab *>(second->findChild<ExamHistoryWidget *>());
        const RunListModel *model = runs->panel()->model();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->at(0).exam_uniquecode, QStringLiteral("u-x"));
        QCOMPARE(model->at(1).exam_uniquecode, QStringLiteral("u-x"));
        // Both runs were stored with the same default date, so the id is what tells them apart:
        // the higher one was stored later and must come first.
        QVERIFY(*model->at(0).id > *model->at(1).id);
    }

    void menuActsOnItsExamAfterTheListChanged_data()
    {
        QTest::addColumn<int>("choice");
        QTest::newRow("quick start") << int(ExamListWidget::QuickStart);
        QTest::newRow("paused sessions") << int(ExamListWidget::PausedSessions);
        QTest::newRow("history") << int(ExamListWidget::History);
    }

    // The menu stays open while the list is read again with a row gone above its own.
    void menuActsOnItsExamAfterTheListChanged()
    {
        QFETCH(int, choice);
        TestEnvironment env;
        signIn();
        importExam(QStringLiteral("u-x"), QStringLiteral("X-100"), QStringLiteral("1"), 10);
        importExam(QStringLiteral("u-y"), QStringLiteral("Y-200"), QStringLiteral("1"), 20);
        importExam(QStringLiteral("u-z"), QStringLiteral("Z-300"), QStringLiteral("1"), 30);
        AppRoot root(testScreens(), new MainPage(testScreens()));
        root.show();
        auto *exams = tabOf<ExamListWidget>(root.navigator());
        ExamListModel *model = exams->panel()->model();
        QCOMPARE(model->rowCount(), 3);
        // With the newest import on top the rows are Z-300, Y-200, X-100. The menu belongs to
        // Y-200 at row 1, and Z-300 above it is the one to go.
        const QString menuExam = model->at(1).exam_uniquecode.value_or(QString());
        const QString above = model->at(0).exam_uniquecode.value_or(QString());

        QMenu *menu = exams->openMenu(1, QPoint(100, 100));
        // Deletes the row behind the panel's back, through the same database connection. The model
        // learns of it when readSqlite runs.
        QSqlQuery remove(DbHelper::instance().database());
        remove.prepare(QStringLiteral("DELETE FROM exam_list WHERE exam_uniquecode = ?"));
        remove.addBindValue(above);
        QVERIFY(remove.exec());
        exams->panel()->readSqlite();
        QTRY_COMPARE(model->rowCount(), 2);
        // Makes sure the case is really met: Y-200 has moved up to row 0 and X-100 now stands at
        // row 1. A menu that remembered its row number would act on X-100.
        QVERIFY(model->at(1).exam_uniquecode.value_or(QString()) != menuExam);

        menu->actions().at(choice)->trigger();
        menu->close();
        // Quick start first has to read the stored exam, so its screen is awaited. The other two
        // entries push the filtered home at once.
        if (choice == ExamListWidget::QuickStart) {
            QTRY_COMPARE(screenNames(root.navigator()), (QStringList{"MainPage", "TestReadyPage"}));
            QVERIFY(Global::initExam.examlist);
            QCOMPARE(Global::initExam.examlist->exam_uniquecode.value_or(QString()), menuExam);
        } else {
            QCOMPARE(screenNames(root.navigator()), (QStringList{"MainPage", "MainPage"}));
            QCOMPARE(qobject_cast<MainPage *>(root.navigator()->current())->filterUniqueCode(), std::optional<QString>(menuExam));
        }
    }

    void filterChangeReadsAgain()
    {
        // The widget is used without a window or navigator. The row counts are compared right
        // after each filter change, so setFilterUniqueCode has to finish reading before it
        // returns; std::nullopt lifts the filter and brings both runs back.
        TestEnvironment env;
        signIn();
        addRun(QStringLiteral("u-x"), QStringLiteral("X-100"), 1, 40, 10, 0);
        addRun(QStringLiteral("u-y"), QStringLiteral("Y-200"), 1, 40, 10, 0);
        ExamPausedWidget tab(testScreens(), QStringLiteral("u-x"));
        QCOMPARE(tab.panel()->model()->rowCount(), 1);
        tab.setFilterUniqueCode(QStringLiteral("u-y"));
        QCOMPARE(tab.panel()->model()->at(0).exam_code, QStringLiteral("Y-200"));
        tab.setFilterUniqueCode(std::nullopt);
        QCOMPARE(tab.panel()->model()->rowCount(), 2);
    }

    void confirmationWithoutDeleteKeepsEverything_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("how");
        // Combines each list with each way out, nine rows in all, named like "exams, cancel".
        for (const char *list : {"exams", "paused", "history"}) {
            for (const char *how : {"cancel", "escape", "closed"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(list, how))) << list << how;
        }
    }

    void confirmationWithoutDeleteKeepsEverything()
    {
        QFETCH(QString, list);
        QFETCH(QString, how);
        TestEnvironment env;
        signIn();
        const ExamList exam = importExam(QStringLiteral("u-x"), QStringLiteral("X-100"), QStringLiteral("1"), 40);
        // One paused and one finished run, so that every tab has exactly one row to delete and the
        // exam has two runs to lose.
        addRun(QStringLiteral("u-x"), QStringLiteral("X-100"), 1, 40, 10, 0);
        addRun(QStringLiteral("u-x"), QStringLiteral("X-100"), 0, 40, 0, 3);
        const int tab = list == QLatin1String("exams") ? 0 : list == QLatin1String("paused") ? 1 : 2;
        AppRoot root(testScreens(), new MainPage(testScreens(), tab));
        root.show();
        // The search starts at the page of the wanted tab. Started at the home screen it would
        // find the first of several lists, whichever tab is meant.
        auto *view = qobject_cast<SlidableListView *>(
            root.navigator()->current()->findChild<SwipePager *>()->widget(tab)->findChild<SlidableListView *>());
        view->setFocus();
        // The Delete key acts on the current row, so one has to be chosen before the key is sent.
        view->setCurrentIndex(view->model()->index(0, 0));
        QTest::keyClick(view, Qt::Key_Delete);
        AlertDialog *dialog = confirmDialog(&root);
        QVERIFY(dialog);
        // Deleting an exam also deletes its runs, so its question names both; a run's question
        // names the history alone.
        const QString expected = tab == 0 ? QStringLiteral("Delete the exam file?\nDelete the exam history?")
                                          : QStringLiteral("Delete the exam history?");
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("alertText"))->text(), expected);
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("alertTitle"))->text(), QStringLiteral("Warning:"));
        QVERIFY_ACCESSIBLE_NAMES(dialog);
        finishDialog(dialog, how);
        QTRY_VERIFY(!root.findChild<AlertDialog *>(QStringLiteral("deleteConfirmDialog")));
        // Nothing is expected to happen, so there is nothing to wait for. The pause gives a
        // deletion started by mistake the time to show in the checks below.
        QTest::qWait(50);
        QCOMPARE(storedExams(), 1);
        QCOMPARE(storedRuns(QStringLiteral("u-x")), 2);
        QVERIFY(QFileInfo::exists(*exam.exam_filename));
        QCOMPARE(view->model()->rowCount(), 1);
    }

    void deletingAnExamRemovesItsRunsFromTheTabsAndItsFiles()
    {
        TestEnvironment env;
        signIn();
        const ExamList doomed = importExam(QStringLiteral("u-x"), QStringLiteral("X-100"), QStringLiteral("1"), 40);
        const ExamList kept = importExam(QStringLiteral("u-y"), QStringLiteral("Y-200"), QStringLiteral("1"), 40);
        // X-100 gets a run in both run tabs, Y-200 a finished one. After the deletion the paused
        // tab must be empty and the history must hold one row.
        addRun(QStringLiteral("u-x"), QStringLiteral("X-100"), 1, 40, 10, 0);
        addRun(QStringLiteral("u-x"), QStringLiteral("X-100"), 0, 40, 0, 3);
        addRun(QStringLiteral("u-y"), QStringLiteral("Y-200"), 0, 40, 0, 3);
        AppRoot root(testScreens(), new MainPage(testScreens()));
        root.show();
        auto *exams = tabOf<ExamListWidget>(root.navigator());
        exams->choose(1, ExamListWidget::Delete); // X-100, imported first
        finishDialog(confirmDialog(&root), QStringLiteral("delete"));
        // The deletion and the new reading of the list finish later. Once the row is gone, the
        // files are checked without further waiting.
        QTRY_COMPARE(rowTexts(exams->panel()->view()), QStringList{"Y-200 1, Questions: 40"});
        QVERIFY(!QFileInfo::exists(*doomed.exam_filename));
        QVERIFY(!QFileInfo::exists(*doomed.exam_imagepath));
        QVERIFY(QFileInfo::exists(*kept.exam_filename));

        // A home screen made now lists no run of the deleted exam.
        root.navigator()->push(new MainPage(testScreens(), 1));
        auto *second = qobject_cast<MainPage *>(root.navigator()->current());
        // The home page builds all its tabs, so the history tab can be read below although the
        // paused tab is in front.
        QCOMPARE(second->findChild<ExamPausedWidget *>()->panel()->model()->rowCount(), 0);
        const RunListModel *finished = second->findChild<ExamHistoryWidget *>()->panel()->model();
        QCOMPARE(finished->rowCount(), 1);
        QCOMPARE(finished->at(0).exam_uniquecode, QStringLiteral("u-y"));
    }

    void deletingARunReadsTheListAgain()
    {
        TestEnvironment env;
        signIn();
        addRun(QStringLiteral("u-x"), QStringLiteral("X-100"), 0, 40, 0, 3);
        addRun(QStringLiteral("u-x"), QStringLiteral("X-100"), 0, 40, 0, 1);
        // AppRoot shows this widget as its first screen; the pointer is kept to reach the panel
        // directly.
        auto *tab = new ExamHistoryWidget(testScreens(), std::nullopt);
        AppRoot root(testScreens(), tab);
        root.show();
        tab->panel()->confirmAndDelete(tab->panel()->model()->at(0));
        finishDialog(confirmDialog(&root), QStringLiteral("delete"));
        QTRY_COMPARE(tab->panel()->model()->rowCount(), 1);
        QCOMPARE(storedRuns(QStringLiteral("u-x")), 1);
        // The newest run, with 1 wrong answer, was at row 0 and is gone. The older one with 3 is
        // left, which shows that the right row was deleted.
        QCOMPARE(tab->panel()->model()->at(0).incorrect_count, 3);
    }

    void failedDeletionKeepsTheRowAndLosesNothing_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("exam") << 0;
        QTest::newRow("paused run") << 1;
    }

    void failedDeletionKeepsTheRowAndLosesNothing()
    {
        QFETCH(int, tab);
        TestEnvironment env;
        signIn();
        const ExamList exam = importExam(QStringLiteral("u-x"), QStringLiteral("X-100"), QStringLiteral("1"), 40);
        addRun(QStringLiteral("u-x"), QStringLiteral("X-100"), 1, 40, 10, 0);
        AppRoot root(testScreens(), new MainPage(testScreens(), tab));
        root.show();
        // The database turns read-only (as a read-only file would; the tests may run as root).
        QSqlQuery readOnly(DbHelper::instance().database());
        // With query_only SQLite refuses writes on this connection but still reads, so the lists
        // keep working and only the deletion fails. It has to be the connection of DbHelper, since
        // the setting does not reach others.
        QVERIFY(readOnly.exec(QStringLiteral("PRAGMA query_only = 1")));
        auto *view = root.navigator()->current()->findChild<SwipePager *>()->widget(tab)->findChild<SlidableListView *>();
        view->setFocus();
        view->setCurrentIndex(view->model()->index(0, 0));
        QTest::keyClick(view, Qt::Key_Delete);
        finishDialog(confirmDialog(&root), QStringLiteral("delete"));
        // The message appears after the failed attempt, so it is awaited. Its text is compared
        // once the toast is known to exist.
        QTRY_VERIFY(Toast::entry() != nullptr);
        QCOMPARE(Toast::message(), QStringLiteral("The deletion failed. Please try again."));
        QCOMPARE(view->model()->rowCount(), 1);
        // The setting stays with the connection until it is changed, so it is taken back before
        // the stored rows are counted.
        QVERIFY(readOnly.exec(QStringLiteral("PRAGMA query_only = 0")));
        QCOMPARE(storedExams(), 1);
        QCOMPARE(storedRuns(QStringLiteral("u-x")), 1);
        QVERIFY(QFileInfo::exists(*exam.exam_filename));
        // The files must outlast the failure as well: an exam row whose images were already
        // removed would be left damaged.
        QVERIFY(QFileInfo::exists(*exam.exam_imagepath + QStringLiteral("/q1.jpg")));
        // The toast is reached through static functions and could outlast this data row. Waiting
        // for it to go keeps the next row from taking it for its own message.
        QTRY_VERIFY_WITH_TIMEOUT(Toast::entry() == nullptr, 3000);
    }

    void playOpensTheRunner_data()
    {
        QTest::addColumn<qint64>("notFinish");
        QTest::addColumn<qint64>("incomplete");
        QTest::addColumn<qint64>("question");
        QTest::addColumn<bool>("live");
        // 15 of 40 are open, so 25 are answered. The index counts from 0, so 25 is the 26th
        // question. A paused run can still be changed, hence "live".
        QTest::newRow("paused at question 26 of 40") << qint64(1) << qint64(15) << qint64(25) << true;
        // A finished run opens at index 0 and is not to be changed: isModify must be false.
        QTest::newRow("finished, review from the first") << qint64(0) << qint64(0) << qint64(0) << false;
    }

    void playOpensTheRunner()
    {
        QFETCH(qint64, notFinish);
        QFETCH(qint64, incomplete);
        QFETCH(qint64, question);
        QFETCH(bool, live);
        TestEnvironment env;
        signIn();
        const qint64 id = addRun(QStringLiteral("u-x"), QStringLiteral("X-100"), notFinish, 40, incomplete, 2);
        AppRoot root(testScreens(), new MainPage(testScreens(), notFinish ? 1 : 2));
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        // Takes the list from the page in front, which is the tab the run belongs to.
        auto *view = root.navigator()->current()->findChild<SwipePager *>()->currentWidget()->findChild<SlidableListView *>();
        clickRowButton(view, 0);
        QTRY_COMPARE(screenNames(root.navigator()), (QStringList{"MainPage", "TestMainPage"}));
        const InitExam &run = Global::initExam;
        QVERIFY(run.isStart);
        QCOMPARE(run.isModify, live);
        QCOMPARE(run.currentQuestion, question);
        QCOMPARE(run.examHistory.id, id);
        QVERIFY(run.examHistory.full_exam.has_value()); // the whole row, read when opened
        // The list rows come without their document, so 40 questions here prove that the stored
        // copy was read and decoded on opening.
        QCOMPARE(run.exam.Questions.size(), 40);
        QCOMPARE(run.examSetting.rangeIndexEnd, 40);
        QCOMPARE(run.examTitle, QStringLiteral("X-100 Test"));
    }

    // A second press on the row while its run is still being read and decoded (a double click)
    // opens the runner once.
    void aSecondPressWhileOpeningOpensOneRunner()
    {
        TestEnvironment env;
        signIn();
        // With 400 questions and 15 open the runner must start at index 400 - 15 = 385, checked at
        // the end.
        addRun(QStringLiteral("u-x"), QStringLiteral("X-100"), 1, 400, 15, 2);
        AppRoot root(testScreens(), new MainPage(testScreens(), 1));
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        auto *view = root.navigator()->current()->findChild<SwipePager *>()->currentWidget()->findChild<SlidableListView *>();
        // The workers are held busy, so the second press surely comes while the first opens.
        HeldWorkers workers;
        clickRowButton(view, 0);
        clickRowButton(view, 0);
        // Both presses are in by now; with the workers let go, the run can be read and the runner
        // can open.
        workers.release();
        QTRY_COMPARE(screenNames(root.navigator()), (QStringList{"MainPage", "TestMainPage"}));
        // The comparison above succeeds as soon as one runner is there. A second one would come a
        // little later, so the stack is compared again after a pause.
        QTest::qWait(300);
        QCOMPARE(screenNames(root.navigator()), (QStringList{"MainPage", "TestMainPage"}));
        QCOMPARE(Global::initExam.currentQuestion, 385);
    }

    void quickStartPreparesTheRunFromTheWholeRow()
    {
        TestEnvironment env;
        signIn();
        const ExamList exam = importExam(QStringLiteral("u-x"), QStringLiteral("X-100"), QStringLiteral("1"), 40);
        AppRoot root(testScreens(), new MainPage(testScreens()));
        root.show();
        auto *exams = tabOf<ExamListWidget>(root.navigator());
        exams->choose(0, ExamListWidget::QuickStart);
        QTRY_COMPARE(screenNames(root.navigator()), (QStringList{"MainPage", "TestReadyPage"}));
        QVERIFY(Global::initExam.isReady);
        // Compared with the document importExam returned. The list holds its rows without it, so
        // quick start must have read the whole row from the database.
        QCOMPARE(Global::initExam.examHistory.full_exam, exam.full_exam);
        QCOMPARE(Global::initExam.examlist->exam_length, 40);
    }

    void withoutLoginTheListIsReplacedByTheLoginScreen_data()
    {
        QTest::addColumn<int>("screen");
        QTest::newRow("exams") << 0;
        QTest::newRow("paused") << 1;
        QTest::newRow("history") << 2;
        // Stands for the history as a page of its own, made by examHistoryPage, not the tab used
        // in the home screen.
        QTest::newRow("history screen") << 3;
    }

    void withoutLoginTheListIsReplacedByTheLoginScreen()
    {
        QFETCH(int, screen);
        TestEnvironment env;
        // Comes after the environment is made and before the screen is, so the screen finds nobody
        // signed in when it is built.
        signOut();
        QWidget *first = screen == 0 ? testScreens().examListWidget()
                       : screen == 1 ? testScreens().examPausedWidget(std::nullopt)
                       : screen == 2 ? testScreens().examHistoryWidget(std::nullopt)
                                     : testScreens().examHistoryPage();
        AppRoot root(testScreens(), first);
        // A single name in the stack means the list was replaced, not covered: there is no way
        // back to it from the login screen. The change may come after construction, so it is
        // awaited.
        QTRY_COMPARE(screenNames(root.navigator()), QStringList{"Loginpage"});
    }
};

// Provides main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestHomeLists)
#include "tst_homelists.moc"
