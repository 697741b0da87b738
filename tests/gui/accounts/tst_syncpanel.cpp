// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/ServerFixture.h"
#include "TestScreens.h"

#include "core/account/CookieManager.h"
#include "core/app/AppSettings.h"
#include "core/app/Global.h"
#include "core/l10n/S.h"
#include "core/session/InitExam.h"
#include "core/store/DbHelper.h"
#include "core/sync/LibrarySync.h"
#include "core/sync/RunPayload.h"
#include "core/sync/SyncLibrary.h"
#include "gui/accounts/MemberCenter.h"
#include "gui/accounts/SyncPasswordPrompt.h"
#include "gui/navigation/Navigator.h"
#include "gui/navigation/Toast.h"
#include "gui/records/RunListModel.h"
#include "gui/records/RunListPanel.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/widgets/AlertDialog.h"
#include "gui/widgets/ToastEntry.h"
#include "gui/widgets/ToggleSwitch.h"
#include "support/AccessibilityCheck.h"
#include "support/TestEnvironment.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <nlohmann/json.hpp>

namespace {

// The account signed in by the tests, and the expected owner of the library once sync is on.
const QString ada = QStringLiteral("ada@example.com");
// A second account on the same server, used to show that the panel does not touch what belongs to
// somebody else.
const QString bob = QStringLiteral("bob@example.com");
// Both accounts are registered with it, so the password prompt test can type it as the right
// answer.
const QString password = QStringLiteral("abcd1234");

// Builds a run that depends on its start time alone. Two calls with the same time must give the
// same unique code, which pushFromElsewhere() relies on, so use different times for different runs
// within a test.
ExamHistory finishedRun(qint64 startedAt)
{
    ExamHistory record;
    record.exam_uniquecode = QStringLiteral("SYNC-GUI");
    record.exam_code = QStringLiteral("SG-1");
    record.exam_title = QStringLiteral("Sync practice");
    record.exam_test_datetime = startedAt;
    record.exam_test_uniquecode = InitExam::testUniqueCode(record.exam_uniquecode, startedAt);
    record.exam_count = 10;
    record.incorrect_count = 1;
    record.not_finish = 0;
    return record;
}

// Saves through the normal store, as a run finished on this computer. With sync set up, such a run
// also counts in SyncLibrary::queuedCount().
void addRun(qint64 startedAt)
{
    DbHelper::instance().insertExamHistory(finishedRun(startedAt));
}

// How many runs the account keeps on the server.
size_t runsOnServer(ServerFixture &server, const QByteArray &cookie)
{
    // Pulls from the very beginning in one page, so the count holds for accounts with up to 1000
    // changes.
    const auto answer = server.post(QStringLiteral("/sync/pull"), "{\"after\":0,\"limit\":1000}", cookie);
    const nlohmann::json page = nlohmann::json::parse(answer.body.toStdString(), nullptr, false);
    size_t runs = 0;
    // Removed runs still come back as changes marked deleted. They count as 0, so the result falls
    // to 0 after a removal even though the list is not empty.
    for (const auto &change : page["changes"])
        runs += change["deleted"].get<bool>() ? 0 : 1;
    return runs;
}

// A run sent by another computer of the account.
void pushFromElsewhere(ServerFixture &server, const QByteArray &cookie, qint64 startedAt)
{
    // The version is computed from these exact bytes, so the data is encoded once and used for
    // both fields.
    const QByteArray data = RunPayload{finishedRun(startedAt), QStringLiteral("work"), startedAt}.encode();
    // The additional pair of braces makes "runs" an array with one object in it. Without it the
    // three pairs would become the object itself.
    const nlohmann::json body{{"runs",
                               {{{"code", finishedRun(startedAt).exam_test_uniquecode->toStdString()},
                                 {"version", RunPayload::versionOf(data).toStdString()},
                                 {"data", data.toStdString()}}}}};
    // A failed comparison returns from this helper only. The test is marked as failed, but the
    // calling code carries on.
    QCOMPARE(server.post(QStringLiteral("/sync/push"), QByteArray::fromStdString(body.dump()), cookie).status, 200);
}

// How a control is worked: the accessible action (Press, Toggle), Space or Enter.
enum class Way { accessible, space, enter };

// Lets one test body cover mouse-free use in all three ways. The button must be enabled and shown
// for the press to have its effect.
void press(QAbstractButton *button, Way way)
{
    if (way != Way::accessible) {
        // The keys are tried on a focused button, as they would be reached by a keyboard user.
        button->setFocus();
        QTest::keyClick(button, way == Way::space ? Qt::Key_Space : Qt::Key_Return);
        return;
    }
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
    // A checkable button, such as the sync switch, is worked by the toggle action and a plain one
    // by press, so the name has to suit the kind of button.
    const QString action = button->isCheckable() ? QAccessibleActionInterface::toggleAction()
                                                 : QAccessibleActionInterface::pressAction();
    face->actionInterface()->doAction(action);
}

// Waits for a dialog that opens later through the event loop. After a timeout the test is marked
// as failed and null is returned.
AlertDialog *dialogOf(QWidget *root, const QString &name)
{
    AlertDialog *dialog = nullptr;
    // QTRY_VERIFY contains a plain return, which does not compile in a function that returns a
    // pointer, hence the lambda. The assignment sits inside the condition so that the lookup is
    // repeated at each poll.
    [&] { QTRY_VERIFY((dialog = root->findChild<AlertDialog *>(name))); }();
    return dialog;
}

} // namespace

// Needed for Way to serve as a test data column. The macro specialises a Qt template and therefore
// stands outside the anonymous namespace.
Q_DECLARE_METATYPE(Way)

// The member centre's sync panel against the bundled server in-process.
class TestSyncPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { S::load(QStringLiteral("en")); }
    void init();
    void cleanup();

    void theSwitchTurnsSyncOnAndOff_data();
    void theSwitchTurnsSyncOnAndOff();
    void theRunsAlreadyHereAreOfferedOnce_data();
    void theRunsAlreadyHereAreOfferedOnce();
    void anotherAccountsLibraryCannotBeSwitched();
    void removingAsksFirstAndTakesOnlyTheAccountsRuns_data();
    void removingAsksFirstAndTakesOnlyTheAccountsRuns();
    void arrivingRunsRefreshTheListWithAToast();
    void withoutASessionItAsksForASignIn();
    void withoutASessionSyncNowAsksForThePasswordWithTheReason();

private:
    // Signs `email` in on this library with a session of the server.
    QByteArray signIn(const QString &email);
    void showMemberCentre();
    // The three lookups search the current window by object name on each call, so they need m_root
    // to be set and give null when the control is not there. showMemberCentre() checks that once
    // for the tests using them.
    QLabel *state() const { return m_root->findChild<QLabel *>(QStringLiteral("syncStateLabel")); }
    ToggleSwitch *toggle() const { return m_root->findChild<ToggleSwitch *>(QStringLiteral("syncSwitch")); }
    QPushButton *button(const char *name) const { return m_root->findChild<QPushButton *>(QString::fromLatin1(name)); }

    // Declared in the order of creation, so that destruction runs backwards: the window goes
    // first, then the server, then the environment. cleanup() keeps to the same order.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<ServerFixture> m_server;
    std::unique_ptr<AppRoot> m_root;
};

// Qt Test calls this before each test row, so every row has its own environment, server and
// accounts.
void TestSyncPanel::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_server = std::make_unique<ServerFixture>();
    // Has to come after the server is up, since its address is known only then, and before
    // Global::init() starts the application's state.
    m_env->setVariable("QUIZMERE_ACCOUNT_URL", m_server->baseUrl() + QLatin1Char('/'));
    Global::init();
}

// Runs after each row, also after one that failed halfway, so it takes m_root as it finds it, set
// or not.
void TestSyncPanel::cleanup()
{
    // A toast shown ends before the window goes.
    QTRY_VERIFY_WITH_TIMEOUT(Toast::entry() == nullptr, 3000);
    // The window is destroyed while the server and environment still exist, because its widgets
    // may use them up to the end.
    m_root.reset();
    // The cookie manager is a single instance that outlives the row. A cookie left in it would
    // give the next row a session of a server that is gone.
    CookieManager::instance().cookie.reset();
    m_server.reset();
    m_env.reset();
}

// Registers the account on the server, so it is meant to be called once per address in a test. It
// fills the user in memory and does not save the profile.
QByteArray TestSyncPanel::signIn(const QString &email)
{
    const QByteArray cookie = m_server->registerAccount(email, password);
    Global::user.login = email;
    Global::user.email = email;
    Global::user.lastLogin = Timestamp::now();
    // The application now sends the same session that the test gets back, so runsOnServer() looks
    // at the very account the panel is syncing.
    CookieManager::instance().cookie = QString::fromLatin1(cookie);
    return cookie;
}

// Shows the member centre as the only screen. Set the user, cookie and library owner before
// calling it, since the tests read the panel's state right afterwards.
void TestSyncPanel::showMemberCentre()
{
    m_root = std::make_unique<AppRoot>(testScreens(), new MemberCenter(testScreens()));
    m_root->show();
    QVERIFY(QTest::qWaitForWindowActive(m_root.get()));
    // Checked here so that the tests can use the controls without testing each pointer again.
    QVERIFY(state() && toggle() && button("syncNowButton") && button("syncRemoveButton"));
}

void TestSyncPanel::theSwitchTurnsSyncOnAndOff_data()
{
    QTest::addColumn<Way>("way");
    QTest::newRow("accessible toggle and press") << Way::accessible;
    QTest::newRow("space") << Way::space;
    QTest::newRow("enter") << Way::enter;
}

// Takes one library through the full cycle: off, on, one run synced by hand, off with two runs
// saved, and on again. No offer dialog comes up, since there are no runs when sync is first turned
// on.
void TestSyncPanel::theSwitchTurnsSyncOnAndOff()
{
    QFETCH(Way, way);
    const QByteArray cookie = signIn(ada);
    showMemberCentre();
    QLabel *last = m_root->findChild<QLabel *>(QStringLiteral("syncLastLabel"));
    QPushButton *syncNow = button("syncNowButton");
    QCOMPARE(state()->text(), S::current().sync_state_off());
    // The label's accessible name has to follow its text, or a screen reader would announce an
    // outdated state.
    QCOMPARE(state()->accessibleName(), state()->text());
    QVERIFY(!toggle()->isChecked());
    QCOMPARE(last->text(), S::current().sync_never());
    // Nothing to sync before it is on: the button says why.
    QVERIFY(!syncNow->isEnabled());
    QCOMPARE(syncNow->accessibleDescription(), S::current().sync_state_off());
    QVERIFY_ACCESSIBLE_NAMES(m_root.get());

    press(toggle(), way);
    // Turning sync on involves the server, so the state is polled. The owner is checked after it,
    // when the first sync has finished.
    QTRY_COMPARE(state()->text(), S::current().sync_state_up_to_date());
    QTRY_VERIFY(syncNow->isEnabled());
    QVERIFY(toggle()->isChecked());
    QCOMPARE(SyncLibrary::owner(), ada);
    QVERIFY(last->text().startsWith(QStringLiteral("Last synced: ")));

    // A run saved now waits until the next sync.
    addRun(1000);
    // The queue goes from 1 to 0 by pressing the button, which shows that the run was waiting and
    // was not sent on saving.
    QTRY_COMPARE(SyncLibrary::queuedCount(), 1);
    press(syncNow, way);
    QTRY_COMPARE(SyncLibrary::queuedCount(), 0);
    // The button may become usable only a moment after the queue is empty, so this is waited for
    // before the state is read.
    QTRY_VERIFY(syncNow->isEnabled());
    QCOMPARE(state()->text(), S::current().sync_state_up_to_date());
    QCOMPARE(runsOnServer(*m_server, cookie), size_t(1));

    // Off: what changes waits here, and goes out once it is on again.
    press(toggle(), way);
    QTRY_COMPARE(state()->text(), S::current().sync_state_off());
    QVERIFY(SyncLibrary::isTurnedOff());
    QVERIFY(!syncNow->isEnabled());
    addRun(2000);
    addRun(3000);
    // Runs 2000 and 3000 are queued although sync is off, while the server still has only run
    // 1000. Turning sync on sends both and brings the server to 3.
    QCOMPARE(SyncLibrary::queuedCount(), 2);
    QCOMPARE(runsOnServer(*m_server, cookie), size_t(1));
    press(toggle(), way);
    QTRY_COMPARE(SyncLibrary::queuedCount(), 0);
    QTRY_COMPARE(state()->text(), S::current().sync_state_up_to_date());
    QCOMPARE(runsOnServer(*m_server, cookie), size_t(3));

    // Tab goes from the switch through the panel's buttons to the account's.
    toggle()->setFocus();
    const QStringList order{"syncNowButton", "syncRemoveButton", "changePasswordButton"};
    for (const QString &name : order) {
        // The key goes to whichever widget has the focus now, so each step starts where the
        // previous Tab ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
}

// The answer is the object name of the button to press, and an empty one stands for Escape.
// Keeping the runs here still turns sync on but sends 0 of the 2, while cancel and Escape leave it
// off.
void TestSyncPanel::theRunsAlreadyHereAreOfferedOnce_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("sent");
    QTest::newRow("send them") << "sendButton" << true << 2;
    QTest::newRow("keep them here") << "keepButton" << true << 0;
    QTest::newRow("cancel") << "cancelButton" << false << 0;
    QTest::newRow("escape") << "" << false << 0;
}

// Two runs exist before sync is turned on for the first time, so the switch has to ask what to do
// with them before anything is sent.
void TestSyncPanel::theRunsAlreadyHereAreOfferedOnce()
{
    QFETCH(QString, answer);
    QFETCH(bool, on);
    QFETCH(int, sent);
    const QByteArray cookie = signIn(ada);
    addRun(1000);
    addRun(2000);
    showMemberCentre();
    press(toggle(), Way::space);
    AlertDialog *offer = dialogOf(m_root.get(), QStringLiteral("syncOfferDialog"));
    QVERIFY(offer->findChild<QLabel *>() != nullptr);
    // The wording may be in any label of the dialog, so all of them are searched for the text with
    // the right count and account.
    bool asked = false;
    for (const QLabel *label : offer->findChildren<QLabel *>())
        asked = asked || label->text() == S::current().sync_offer_existing(2, ada);
    QVERIFY(asked);
    QVERIFY_ACCESSIBLE_NAMES(offer);
    if (answer.isEmpty())
        QTest::keyClick(offer, Qt::Key_Escape);
    else
        press(offer->findChild<QPushButton *>(answer), Way::accessible);

    QTRY_VERIFY(!m_root->findChild<AlertDialog *>(QStringLiteral("syncOfferDialog")));
    QTRY_COMPARE(toggle()->isChecked(), on);
    // The switch becoming usable again marks the end of the change, so the owner and the server
    // can be compared directly after it.
    QTRY_VERIFY(toggle()->isEnabled());
    // Declining the offer must not claim the library either: there is an owner exactly when sync
    // was turned on.
    QCOMPARE(SyncLibrary::owner().has_value(), on);
    QCOMPARE(runsOnServer(*m_server, cookie), size_t(sent));
    QCOMPARE(state()->text(), on ? S::current().sync_state_up_to_date() : S::current().sync_state_off());
}

// Signs in as ada on a library that already belongs to bob. The panel has to name the owner and
// lock the controls, so that two accounts do not mix their runs.
void TestSyncPanel::anotherAccountsLibraryCannotBeSwitched()
{
    signIn(ada);
    // No sync has run in this fresh library, so its tables are created before an owner is
    // recorded.
    SyncLibrary::ensureTables();
    SyncLibrary::setOwner(LibrarySync::accountKey(bob));
    showMemberCentre();
    const QString notOwner = S::current().sync_state_not_owner(bob);
    QCOMPARE(state()->text(), notOwner);
    QVERIFY(!toggle()->isEnabled());
    // The reason is also given on the disabled switch itself, for users who do not see the label.
    QCOMPARE(toggle()->accessibleDescription(), notOwner);
    QVERIFY(!button("syncNowButton")->isEnabled());
}

void TestSyncPanel::removingAsksFirstAndTakesOnlyTheAccountsRuns_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("cancel") << false;
    QTest::newRow("remove") << true;
}

// Gives bob one run and ada two on the same server, then removes ada's. Bob's count staying at 1
// shows that the removal is limited to the account.
void TestSyncPanel::removingAsksFirstAndTakesOnlyTheAccountsRuns()
{
    QFETCH(bool, confirm);
    // Registered directly on the server, so that bob never becomes the user signed in here.
    const QByteArray bobCookie = m_server->registerAccount(bob, password);
    pushFromElsewhere(*m_server, bobCookie, 500);
    const QByteArray cookie = signIn(ada);
    addRun(1000);
    addRun(2000);
    showMemberCentre();
    press(toggle(), Way::accessible);
    press(dialogOf(m_root.get(), QStringLiteral("syncOfferDialog"))->findChild<QPushButton *>(QStringLiteral("sendButton")), Way::accessible);
    QTRY_COMPARE(runsOnServer(*m_server, cookie), size_t(2));
    // The runs can be on the server before the panel has finished its sync, so the test waits
    // until the remove button can be used.
    QTRY_VERIFY(button("syncRemoveButton")->isEnabled());

    press(button("syncRemoveButton"), Way::enter);
    AlertDialog *question = dialogOf(m_root.get(), QStringLiteral("syncRemoveDialog"));
    QVERIFY_ACCESSIBLE_NAMES(question);
    press(question->findChild<QPushButton *>(confirm ? QStringLiteral("removeButton") : QStringLiteral("cancelButton")), Way::accessible);
    QTRY_VERIFY(!m_root->findChild<AlertDialog *>(QStringLiteral("syncRemoveDialog")));
    // Cancelling changes nothing: both runs stay on the server and sync stays on.
    if (!confirm) {
        QCOMPARE(runsOnServer(*m_server, cookie), size_t(2));
        QVERIFY(toggle()->isChecked());
        return;
    }
    QTRY_COMPARE(runsOnServer(*m_server, cookie), size_t(0));
    QTRY_COMPARE(Toast::message(), S::current().sync_removed(2));
    // The runs here stay; sync is off here so that they are not sent again.
    QCOMPARE(DbHelper::instance().queryAllExamsHistory().size(), 2);
    QTRY_VERIFY(!toggle()->isChecked());
    QCOMPARE(state()->text(), S::current().sync_state_off());
    QCOMPARE(runsOnServer(*m_server, bobCookie), size_t(1));
}

// One run is here and two come from elsewhere. After a sync the history list has to show 3 rows,
// even though the member centre covers it at that moment.
void TestSyncPanel::arrivingRunsRefreshTheListWithAToast()
{
    const QByteArray cookie = signIn(ada);
    addRun(1000);
    SyncLibrary::ensureTables();
    // Setting the owner directly has sync already on when the member centre opens, so neither the
    // switch nor the offer for the existing run gets in the way.
    SyncLibrary::setOwner(ada);
    m_root = std::make_unique<AppRoot>(testScreens(), testScreens().examHistoryPage());
    m_root->show();
    QVERIFY(QTest::qWaitForWindowActive(m_root.get()));
    auto *list = m_root->findChild<RunListPanel *>();
    QVERIFY(list);
    // The list is filled before the other runs are pushed, so the later 3 rows can only come from
    // a refresh.
    QTRY_COMPARE(list->model()->rowCount(), 1);

    pushFromElsewhere(*m_server, cookie, 5000);
    pushFromElsewhere(*m_server, cookie, 6000);
    // The member centre pushed above the history, as the drawer does.
    auto *centre = new MemberCenter(testScreens());
    Navigator::of(list)->push(centre);
    // Looked up in the pushed page itself, because this test does not go through
    // showMemberCentre().
    auto *syncNow = centre->findChild<QPushButton *>(QStringLiteral("syncNowButton"));
    QTRY_VERIFY(syncNow->isEnabled());
    press(syncNow, Way::accessible);
    QTRY_COMPARE(Toast::message(), S::current().sync_runs_arrived(2));
    // The literal text is compared as well, to pin the plural form that the lookup above would
    // accept unseen.
    QCOMPARE(Toast::message(), QStringLiteral("2 runs from your other computers"));
    QVERIFY(Toast::entry());
    QCOMPARE(Toast::entry()->accessibleName(), S::current().sync_runs_arrived(2));
    QTRY_COMPARE(list->model()->rowCount(), 3);
}

// Only the email is set and there is no cookie. Turning the switch on must fall back to off, leave
// the library without an owner and ask for a sign-in.
void TestSyncPanel::withoutASessionItAsksForASignIn()
{
    Global::user.email = ada;
    CookieManager::instance().cookie.reset();
    showMemberCentre();
    press(toggle(), Way::accessible);
    QTRY_COMPARE(state()->text(), S::current().sync_state_signed_out());
    QVERIFY(!toggle()->isChecked());
    QVERIFY(!SyncLibrary::owner());
    // Removing needs a session too, so this must not even open its question, and the message stays
    // as it is.
    button("syncRemoveButton")->click();
    QCOMPARE(state()->text(), S::current().sync_state_signed_out());
    QVERIFY(!m_root->findChild<AlertDialog *>(QStringLiteral("syncRemoveDialog")));
}

// No session and no keyring: the password is asked for with the reason, again after a wrong
// one; Escape gives up and the state says why.
void TestSyncPanel::withoutASessionSyncNowAsksForThePasswordWithTheReason()
{
    signIn(ada);
    showMemberCentre();
    press(toggle(), Way::accessible);
    QTRY_COMPARE(state()->text(), S::current().sync_state_up_to_date());
    QTRY_VERIFY(button("syncNowButton")->isEnabled());
    // Drops the session while sync stays on, which is the situation of a session that ended
    // between two syncs.
    CookieManager::instance().cookie.reset();

    press(button("syncNowButton"), Way::accessible);
    SyncPasswordPrompt *prompt = nullptr;
    QTRY_VERIFY((prompt = m_root->findChild<SyncPasswordPrompt *>()) && prompt->isVisible());
    QCOMPARE(prompt->reasonLabel()->text(), S::current().sync_password_no_keyring());
    QVERIFY_ACCESSIBLE_NAMES(prompt);
    auto *field = prompt->findChild<QLineEdit *>(QStringLiteral("syncPasswordField"));
    // The field must have the focus at once, so that the password can be typed without a click.
    QVERIFY(field && field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("wrong999"));
    QTest::keyClick(field, Qt::Key_Return);

    // The pointer turns null when the first prompt is deleted. Waiting for that keeps the next
    // lookup from finding the old prompt again.
    QPointer<SyncPasswordPrompt> first(prompt);
    QTRY_VERIFY(!first);
    QTRY_VERIFY((prompt = m_root->findChild<SyncPasswordPrompt *>()) && prompt->isVisible());
    QCOMPARE(prompt->reasonLabel()->text(), S::current().sync_password_wrong());
    // The password signIn() registered, so this second attempt is accepted and the interrupted
    // sync can go on.
    QTest::keyClicks(prompt->findChild<QLineEdit *>(QStringLiteral("syncPasswordField")), password);
    press(prompt->findChild<QPushButton *>(QStringLiteral("signInButton")), Way::accessible);
    // A new cookie shows that the prompt really opened a session. It is checked before the state,
    // which follows from it.
    QTRY_VERIFY(!CookieManager::instance().cookie.value_or(QString()).isEmpty());
    QTRY_COMPARE(state()->text(), S::current().sync_state_up_to_date());
    QTRY_VERIFY(button("syncNowButton")->isEnabled());

    // Once more without a session: Escape gives up, and the state says why.
    CookieManager::instance().cookie.reset();
    press(button("syncNowButton"), Way::enter);
    QTRY_VERIFY((prompt = m_root->findChild<SyncPasswordPrompt *>()) && prompt->isVisible());
    QTest::keyClick(prompt->findChild<QLineEdit *>(QStringLiteral("syncPasswordField")), Qt::Key_Escape);
    QTRY_COMPARE(state()->text(), S::current().sync_password_no_keyring());
    // Giving up must not leave the panel stuck: the button can be pressed again for another try.
    QTRY_VERIFY(button("syncNowButton")->isEnabled());
}

// Supplies main() with an application object. The moc output is included after it, because the
// test class is declared in this .cpp file.
QTEST_MAIN(TestSyncPanel)
#include "tst_syncpanel.moc"
