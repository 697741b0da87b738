// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordFixtures.h"
#include "ScreenSteps.h"
#include "server/ServerFixture.h"
#include "TestScreens.h"

#include "core/app/Global.h"
#include "core/l10n/S.h"
#include "core/session/InitExam.h"
#include "core/store/DbHelper.h"
#include "core/sync/LibrarySync.h"
#include "gui/records/ExamHistoryPage.h"
#include "gui/records/RunListModel.h"
#include "gui/records/RunListPanel.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/MainPage.h"
#include "gui/navigation/Navigator.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/widgets/SlidableListView.h"
#include "support/AccessibilityCheck.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

using namespace RecordFixtures;
using ScreenSteps::screenNames;

namespace {

// Checks the history screen against runs that reached this library through sync. The init step
// fills a work library with one exam and two runs, sends them through the bundled server, then
// takes them into a home library that holds a different exam. The two libraries share one process,
// so switching between them means changing the data directory and resetting process state, and the
// user is set only after the last switch. The tests then read the row texts and menus, and open
// rows to see which screen follows and which exam copy it uses.
const QString ada = QStringLiteral("ada@example.com");
const QString password = QStringLiteral("abcd1234");
// A fixed base time in milliseconds. The runs start at this time, 60000 later and 120000 later, so
// their start times differ and are the same in each test.
const qint64 day = 1709629620000;

// A stored run with its run code, as the runner stores it: sync knows runs by it.
void addCodedRun(const QString &uniqueCode, const QString &code, qint64 notFinish, qint64 examCount, qint64 incomplete,
                 qint64 incorrect, qint64 startedAt)
{
    // addRun() gives back the row's id, which is the one way this helper finds the row again among
    // the stored ones.
    const qint64 id = addRun(uniqueCode, code, notFinish, examCount, incomplete, incorrect, startedAt);
    for (ExamHistory row : DbHelper::instance().queryAllExamsHistoryWithCopies()) {
        if (row.id == id) {
            // The code is built from the exam's code and the start time. The two runs of u-away
            // share the exam, so their different start times are what set them apart for sync.
            row.exam_test_uniquecode = InitExam::testUniqueCode(uniqueCode, startedAt);
            DbHelper::instance().updateExamHistory(row);
        }
    }
}

} // namespace

// Runs taken on another computer of the account, of an exam imported there and not here:
// two libraries and the bundled server, the screens on the second library.
class TestSyncedRuns : public QObject
{
    Q_OBJECT

private slots:
    // The expected row texts contain English words such as "practice", so the language is fixed
    // before a page is built.
    void initTestCase() { S::load(QStringLiteral("en")); }
    void init();
    void cleanup();
    void theyAreListedWithTheirTitle();
    void theyOpenFromTheirStoredCopy_data();
    void theyOpenFromTheirStoredCopy();

private:
    void use(const QString &library);
    LibrarySync::Report sync(const QString &library, bool includeExisting);
    ExamHistoryPage *showHistory(AppRoot &root);

    std::unique_ptr<ServerFixture> m_server;
    std::unique_ptr<TestEnvironment> m_env;
    QByteArray m_cookie;
};

// The server comes first because registering the account yields the cookie that sync() needs, and
// the environment must exist before use() asks it for a path. The work library has to send before
// the home library can receive. A failed QCOMPARE here ends init() at once, with the later steps
// undone.
void TestSyncedRuns::init()
{
    m_server = std::make_unique<ServerFixture>();
    m_env = std::make_unique<TestEnvironment>();
    m_cookie = m_server->registerAccount(ada, password);
    // At work: an exam imported there, a finished and a paused run of it.
    use("work");
    importExam(QStringLiteral("u-away"), QStringLiteral("AW-1"), QStringLiteral("1.0"), 20);
    addCodedRun(QStringLiteral("u-away"), QStringLiteral("AW-1"), 0, 20, 0, 3, day);
    addCodedRun(QStringLiteral("u-away"), QStringLiteral("AW-1"), 1, 20, 8, 0, day + 60000);
    // The runs were stored before this library first synced, so includeExisting is true here; both
    // the finished and the paused one are sent.
    QCOMPARE(sync("work", true).sent, 2);
    // At home: another exam, and a paused run of it taken here.
    use("home");
    importExam(QStringLiteral("u-here"), QStringLiteral("HR-1"), QStringLiteral("1.0"), 10);
    addCodedRun(QStringLiteral("u-here"), QStringLiteral("HR-1"), 1, 10, 4, 0, day + 120000);
    // The run taken here is left out of this sync by includeExisting = false, and the count covers
    // the two runs from work. The call also leaves the process on the home library, which the
    // tests then show.
    QCOMPARE(sync("home", false).received, 2);
    // Set after the last use(), because that call resets process state.
    Global::user.login = ada;
    Global::user.email = ada;
    Global::user.lastLogin = Timestamp::now();
}

void TestSyncedRuns::cleanup()
{
    // Released in the reverse order of init(), so the next data row starts with a new server and a
    // new data directory.
    m_env.reset();
    m_server.reset();
}

// The variable has to change before the reset: state built again afterwards then belongs to the
// new library. Calling it again with the same name returns to the data already stored there, since
// the path depends on the name alone.
void TestSyncedRuns::use(const QString &library)
{
    m_env->setVariable("QUIZMERE_DATA_DIR", m_env->path(library));
    TestEnvironment::resetProcessState();
}

// Switches to the library by itself and stays there afterwards. waitFor() blocks until the
// coroutine has finished, so the client and the LibrarySync on this stack outlive the work that
// uses them.
LibrarySync::Report TestSyncedRuns::sync(const QString &library, bool includeExisting)
{
    use(library);
    const RunSyncClient client(m_server->baseUrl(), m_cookie);
    // The library's name doubles as the computer's name, which makes the two directories look like
    // two computers of one account.
    LibrarySync librarySync(client, {.emailKey = ada, .computer = library, .includeExisting = includeExisting});
    return QCoro::waitFor(librarySync.syncNow());
}

// Puts the history page on top of the root's first page and waits for its rows. Returns null when
// the window is not exposed, the current page has another type or no row arrives in time, so
// callers verify the result first.
ExamHistoryPage *TestSyncedRuns::showHistory(AppRoot &root)
{
    root.navigator()->push(testScreens().examHistoryPage());
    root.show();
    if (!QTest::qWaitForWindowExposed(&root))
        return nullptr;
    auto *page = qobject_cast<ExamHistoryPage *>(root.navigator()->current());
    // Waits for a first row, not for a full list; a test that needs all three rows checks the
    // number itself.
    if (page && !QTest::qWaitFor([page] { return !page->panel()->model()->rows().isEmpty(); }))
        return nullptr;
    return page;
}

void TestSyncedRuns::theyAreListedWithTheirTitle()
{
    AppRoot root(testScreens(), new MainPage(testScreens()));
    ExamHistoryPage *page = showHistory(root);
    QVERIFY(page);
    // The ending shared by the rows whose exam is missing in this library: its title and the
    // notice. The row of HR-1 must not contain it.
    const QString note = QStringLiteral(", AW-1 practice, ") + S::current().run_exam_not_here();
    const QStringList texts = rowTexts(page->panel()->view());
    QCOMPARE(texts.size(), 3);
    // Newest rows first: the two taken in, then the one taken here.
    QVERIFY2(texts.at(0).startsWith(QStringLiteral("AW-1 (12/20), ")) && texts.at(0).endsWith(note), qPrintable(texts.at(0)));
    // The finished run has 3 incorrect answers of 20, so 17 / 20 gives 85.0%. The paused one above
    // it shows answered over total: 20 - 8 = 12.
    QVERIFY2(texts.at(1).startsWith(QStringLiteral("AW-1 85.0%, ")) && texts.at(1).endsWith(note), qPrintable(texts.at(1)));
    // Here 10 - 4 = 6 are answered. This run has the latest start time yet comes last, because the
    // order follows when a row was stored and not when the run began.
    QVERIFY2(texts.at(2).startsWith(QStringLiteral("HR-1 (6/10), ")) && !texts.at(2).contains(note), qPrintable(texts.at(2)));
    const RunListModel *model = page->panel()->model();
    QVERIFY(!model->examHere(0));
    QVERIFY(model->examHere(2));
    QVERIFY_ACCESSIBLE_NAMES(page);

    // The row menu says what opening does.
    SlidableListView *view = page->panel()->view();
    // Indexed by row: paused elsewhere, finished elsewhere, paused here.
    const QStringList expected{S::current().import_to_continue(), S::current().view(), S::current().continue_()};
    for (int row = 0; row < 3; ++row) {
        QMenu *menu = view->openRowMenu(model->index(row), view->mapToGlobal(QPoint(10, 10)));
        QVERIFY(menu);
        auto *open = menu->findChild<QAction *>(QStringLiteral("openAction"));
        QVERIFY(open);
        QCOMPARE(open->text(), expected.at(row));
        // Closed before the next turn of the loop opens the menu of another row.
        menu->close();
    }
}

void TestSyncedRuns::theyOpenFromTheirStoredCopy_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("screen");
    // Whether the opened run can still be answered; compared with isModify for the rows that lead
    // to TestMainPage.
    QTest::addColumn<bool>("live");
    QTest::newRow("paused elsewhere: import by the label") << 0 << 0 << "ImportLocalPage" << false;
    QTest::newRow("paused elsewhere: import by the icon") << 0 << 1 << "ImportLocalPage" << false;
    QTest::newRow("finished elsewhere: viewed") << 1 << 0 << "TestMainPage" << false;
    QTest::newRow("paused here: continued") << 2 << 0 << "TestMainPage" << true;
}

void TestSyncedRuns::theyOpenFromTheirStoredCopy()
{
    QFETCH(int, row);
    QFETCH(int, button);
    QFETCH(QString, screen);
    QFETCH(bool, live);
    AppRoot root(testScreens(), new MainPage(testScreens()));
    ExamHistoryPage *page = showHistory(root);
    QVERIFY(page);
    clickRowButton(page->panel()->view(), row, button);
    // The whole stack is compared, so a page pushed twice or a replaced history page fails too. It
    // is polled because the screen may open after the click returns.
    QTRY_COMPARE(screenNames(root.navigator()), (QStringList{"MainPage", "ExamHistoryPage", screen}));
    // The import rows open no run, so there is no run state to compare for them.
    if (screen == QLatin1String("TestMainPage")) {
        // A viewed run must not be editable, while the run continued here must be.
        QCOMPARE(Global::initExam.isModify, live);
        // The questions come from the run's stored copy.
        QCOMPARE(Global::initExam.exam.Questions.size(), row == 2 ? 10 : 20);
    }
}

QTEST_MAIN(TestSyncedRuns)
#include "tst_syncedruns.moc"
