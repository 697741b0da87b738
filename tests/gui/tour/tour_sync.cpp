// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/account/CookieManager.h"
#include "core/app/Global.h"
#include "core/l10n/S.h"
#include "core/session/InitExam.h"
#include "core/store/DbHelper.h"
#include "core/store/ExamHistory.h"
#include "core/store/ExamList.h"
#include "core/sync/SyncLibrary.h"
#include "gui/accounts/SyncPanel.h"
#include "gui/navigation/Navigator.h"
#include "gui/navigation/Toast.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/widgets/AlertDialog.h"
#include "gui/widgets/ToggleSwitch.h"
#include "TestScreens.h"

#include "TourStop.h"

#include <QDateTime>
#include <QLabel>
#include <QTest>

namespace {

// Shows sync in the member centre and the history: up to date, waiting, offline, owned by someone
// else, turned off, offered and about to be removed. The build functions write the sync state and
// runs to the store and then create the page. The steps work the panel or switch on that page and
// wait for a label or dialog to appear. The session cookie and the server address are shared by
// the whole process, so the steps that change them put them back before checking their result.
qint64 at(int day, int hour, int minute)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute), Qt::LocalTime).toMSecsSinceEpoch();
}

// Gives an empty string when the user has no email, so the stops can still be built.
QString candidate()
{
    return Global::user.email.value_or(QString());
}

void addRun(const QString &uniqueCode, const QString &code, const QString &title, qint64 notFinish, qint64 incomplete,
            qint64 incorrect, qint64 started)
{
    ExamHistory run;
    run.exam_uniquecode = uniqueCode;
    run.exam_code = code;
    run.exam_title = title;
    run.not_finish = notFinish;
    // Fixed for all runs here, so 6 incorrect and none incomplete means 34 of 40, or 85 %.
    run.exam_count = 40;
    run.incomplete_count = incomplete;
    run.incorrect_count = incorrect;
    run.exam_test_datetime = started;
    // Made from the exam's code and the start time, so runs of the same exam should be given
    // different starts.
    run.exam_test_uniquecode = InitExam::testUniqueCode(uniqueCode, started);
    run.test_mode = 1;
    DbHelper::instance().insertExamHistory(run);
}

// Sync turned on here for the candidate, last synced at a fixed time.
void syncSetUp(const QString &owner)
{
    // Comes first, so that the tables exist before the owner and the time are written.
    SyncLibrary::ensureTables();
    SyncLibrary::setOwner(owner);
    SyncLibrary::setLastSynced(at(6, 10, 5));
}

QWidget *memberCentre(const QString &owner, int waiting)
{
    syncSetUp(owner);
    // Runs start at 11:00, 12:00 and so on, after the last sync at 10:05 the same day, so they
    // count as not yet synced. Three of them have 5, 6 and 7 wrong answers. The hour must stay
    // below 24, which allows at most 13 runs.
    for (int i = 0; i < waiting; ++i)
        addRun(QStringLiteral("u-az900"), QStringLiteral("AZ-900"), QStringLiteral("Azure Fundamentals"), 0, 0, 5 + i, at(6, 11 + i, 0));
    return testScreens().memberCenter();
}

// A sync against a server that does not answer, the state it leaves.
void syncOffline(AppRoot &root)
{
    // Kept so it can be put back at the end. A null value means the variable was not set, and it
    // is then removed again instead of being set to nothing.
    const QByteArray url = qgetenv("QUIZMERE_ACCOUNT_URL");
    qputenv("QUIZMERE_ACCOUNT_URL", "http://127.0.0.1:1");
    CookieManager::instance().cookie = QStringLiteral("qm_session=tour");
    auto *panel = root.navigator()->current()->findChild<SyncPanel *>();
    panel->syncNow();
    auto *state = panel->findChild<QLabel *>(QStringLiteral("syncStateLabel"));
    // The result is only stored here, because QVERIFY leaves the function at once when it fails,
    // and the cookie and address would then stay changed for later stops. The wait ends after 5
    // seconds at the latest.
    const bool offline = QTest::qWaitFor([state] { return state->text() == S::current().sync_state_offline(); }, 5000);
    CookieManager::instance().cookie.reset();
    if (url.isNull())
        qunsetenv("QUIZMERE_ACCOUNT_URL");
    else
        qputenv("QUIZMERE_ACCOUNT_URL", url);
    QVERIFY(offline);
}

void askRemoval(AppRoot &root)
{
    // The cookie is in place only while the question is brought up. As in syncOffline(), it is
    // cleared before the check, which may return early.
    CookieManager::instance().cookie = QStringLiteral("qm_session=tour");
    root.navigator()->current()->findChild<SyncPanel *>()->removeFromServer();
    // Searched for from the root, by name, so it is found wherever in the window the dialog is
    // parented. The removal itself is not confirmed; the stop ends with the question open.
    const bool asked = QTest::qWaitFor([&root] { return root.findChild<AlertDialog *>(QStringLiteral("syncRemoveDialog")) != nullptr; }, 2000);
    CookieManager::instance().cookie.reset();
    QVERIFY(asked);
}

// The first turn of the switch on a computer that already holds runs.
QWidget *offerScreen()
{
    // No owner is set here, unlike in memberCentre(), so sync has not been set up when the switch
    // is turned. One run is finished, the other paused with 20 of 40 questions open.
    addRun(QStringLiteral("u-az900"), QStringLiteral("AZ-900"), QStringLiteral("Azure Fundamentals"), 0, 0, 6, at(2, 9, 0));
    addRun(QStringLiteral("u-az900"), QStringLiteral("AZ-900"), QStringLiteral("Azure Fundamentals"), 1, 20, 0, at(3, 9, 0));
    return testScreens().memberCenter();
}

void turnOn(AppRoot &root)
{
    root.navigator()->current()->findChild<ToggleSwitch *>(QStringLiteral("syncSwitch"))->click();
    // The dialog may come up later than the click, so up to 2 seconds are allowed before the stop
    // fails.
    QVERIFY(QTest::qWaitFor([&root] { return root.findChild<AlertDialog *>(QStringLiteral("syncOfferDialog")) != nullptr; }, 2000));
}

// The history with runs taken in from another computer, one of an exam not imported here.
QWidget *historyWithRunsFromElsewhere()
{
    // Only AZ-900 is put in the store as an exam. The SC-900 runs below have no such row and show
    // what a run carries by itself: its code and title.
    ExamList exam;
    exam.exam_uniquecode = QStringLiteral("u-az900");
    exam.exam_code = QStringLiteral("AZ-900");
    exam.exam_version = QStringLiteral("Microsoft Azure Fundamentals 2.1");
    exam.exam_length = 40;
    exam.exam_import_date = at(1, 9, 0);
    DbHelper::instance().insertExam(exam);
    syncSetUp(candidate());
    addRun(QStringLiteral("u-az900"), QStringLiteral("AZ-900"), QStringLiteral("Azure Fundamentals"), 0, 0, 9, at(2, 19, 0));
    addRun(QStringLiteral("u-az900"), QStringLiteral("AZ-900"), QStringLiteral("Azure Fundamentals"), 0, 0, 6, at(4, 19, 0));
    addRun(QStringLiteral("u-sc900"), QStringLiteral("SC-900"), QStringLiteral("Security, Compliance, and Identity Fundamentals"),
           0, 0, 4, at(5, 8, 30));
    addRun(QStringLiteral("u-sc900"), QStringLiteral("SC-900"), QStringLiteral("Security, Compliance, and Identity Fundamentals"),
           1, 14, 0, at(6, 8, 30));
    return testScreens().examHistoryPage();
}

QList<TourStop> tourStops()
{
    return {
        {"sync-member-center-up-to-date", [] { return memberCentre(candidate(), 0); }},
        {"sync-member-center-waiting", [] { return memberCentre(candidate(), 3); }},
        {"sync-member-center-offline", [] { return memberCentre(candidate(), 1); }, syncOffline},
        {"sync-member-center-not-owner", [] { return memberCentre(QStringLiteral("someone.else@example.com"), 0); }},
        {"sync-member-center-off", [] {
             // The owner and last sync are set as for a working sync and only then is it turned
             // off, so the page shows sync switched off, not one never set up.
             syncSetUp(candidate());
             SyncLibrary::setTurnedOff(true);
             return testScreens().memberCenter();
         }},
        {"sync-offer-existing", offerScreen, turnOn},
        {"sync-remove-dialog", [] { return memberCentre(candidate(), 0); }, askRemoval},
        {"sync-history-runs-elsewhere", historyWithRunsFromElsewhere},
        {"sync-runs-arrived-toast", historyWithRunsFromElsewhere,
         [](AppRoot &root) { Toast::toast(root.navigator()->current(), S::current().sync_runs_arrived(2)); }},
    };
}

} // namespace

QUIZMERE_TOUR_STOPS(tourStops)
