/*
 * Runs toasts in a real window and checks when they show, fade and go, where they sit, and what a
 * newer toast does to an older one. Each test gets a fresh root window from init, and cleanup
 * destroys it once no toast entry is left. The timed tests start the shared clock just before
 * their first toast and then wait for absolute moments on it, so time spent in the checks does not
 * push later deadlines back.
 */
#include "core/l10n/S.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/Navigator.h"
#include "gui/shell/NavigatorOverlay.h"
#include "gui/shell/PlaceholderPage.h"
#include "gui/widgets/Toast.h"
#include "gui/widgets/ToastEntry.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QtTest>

// Timings are checked with a margin either side of each deadline; the waits are real.
class TestToast : public QObject
{
    Q_OBJECT

    static constexpr int margin = 150;

    std::unique_ptr<AppRoot> root;
    QElapsedTimer clock;

    // Waits until `atMs` after the clock started.
    void waitUntil(int atMs)
    {
        // A moment already past gives zero or less and returns at once. Otherwise qWait keeps the
        // event loop running, which the toast's timers and fade need.
        const qint64 left = atMs - clock.elapsed();
        if (left > 0)
            QTest::qWait(int(left));
    }

    QWidget *screen() const { return root->navigator()->current(); }

private slots:
    void init()
    {
        S::load(QStringLiteral("en"));
        root = std::make_unique<AppRoot>(new PlaceholderPage(QStringLiteral("A"), QStringLiteral("A")));
        root->show();
        QVERIFY(QTest::qWaitForWindowExposed(root.get()));
    }

    void cleanup()
    {
        // Let any toast of the test run out before the next one starts.
        QTRY_VERIFY_WITH_TIMEOUT(Toast::entry() == nullptr, 5000);
        root.reset();
    }

    void oneToastShowsForOneSecondThenFades()
    {
        bool done = false;
        clock.start();
        Toast::toast(screen(), QStringLiteral("Marked")).then([&done] { done = true; });
        // Guarded, because the widget is deleted later than Toast::entry() turns null; the last
        // check of this test waits for that deletion.
        QPointer<ToastEntry> entry = Toast::entry();
        QVERIFY(entry);
        QCOMPARE(entry->parentWidget(), root->navigator()->overlay());
        QCOMPARE(entry->message(), QStringLiteral("Marked"));
        QVERIFY(Toast::showing());

        waitUntil(Toast::showTimeMs - margin);
        QVERIFY(Toast::showing());
        QCOMPARE(entry->opacity(), 1.0);
        waitUntil(Toast::showTimeMs + margin);
        // From here showing() and entry() differ: the toast stops counting as shown when the fade
        // begins, while its entry lives until the fade ends.
        QVERIFY(!Toast::showing());
        QVERIFY(Toast::entry()); // still fading
        QVERIFY(!done);
        waitUntil(Toast::showTimeMs + Toast::fadeOutMs + margin);
        QVERIFY(Toast::entry() == nullptr);
        QVERIFY(done);
        QTRY_VERIFY(entry.isNull());
    }

    void toastSitsAtThreeQuartersOfTheWindow()
    {
        Toast::toast(screen(), QStringLiteral("Mark removed"));
        ToastEntry *entry = Toast::entry();
        QCOMPARE(entry->size(), root->navigator()->size());
        // Integer arithmetic, as in an entry 601 high: 601 * 3 / 4 gives 450.
        QCOMPARE(entry->cardGeometry().top(), entry->height() * 3 / 4);
        // One pixel of slack, since halving an odd width rounds.
        QVERIFY(qAbs(entry->cardGeometry().center().x() - entry->width() / 2) <= 1);
        QVERIFY(entry->cardGeometry().left() >= 40);
    }

    void newerToastTakesOverAndOnlyItsTimerHides()
    {
        clock.start();
        Toast::toast(screen(), QStringLiteral("first"));
        QPointer<ToastEntry> entry = Toast::entry();
        // The second toast starts at 500, so its second ends at 1500; the checks at 1150 and 1350
        // fall between the two toasts' deadlines.
        waitUntil(500);
        Toast::toast(screen(), QStringLiteral("second"));
        QCOMPARE(Toast::entry(), entry.data()); // the one entry is reused
        QCOMPARE(entry->message(), QStringLiteral("second"));
        QCOMPARE(root->navigator()->overlay()->entries().size(), 1);

        waitUntil(1000 + margin); // the first toast's second is over
        QVERIFY(Toast::showing());
        waitUntil(1500 - margin);
        QVERIFY(Toast::showing());
        waitUntil(1500 + margin);
        QVERIFY(!Toast::showing());
        waitUntil(1500 + Toast::fadeOutMs + margin);
        QVERIFY(Toast::entry() == nullptr);
    }

    void toastDuringTheFadeIsShownAndNotRemovedByTheOldTimer()
    {
        clock.start();
        Toast::toast(screen(), QStringLiteral("first"));
        // The second toast starts here, so it should hide at 2200 and be gone at 2600.
        waitUntil(1200); // fading out
        QVERIFY(!Toast::showing());
        Toast::toast(screen(), QStringLiteral("second"));
        QVERIFY(Toast::showing());
        QCOMPARE(Toast::entry()->message(), QStringLiteral("second"));

        waitUntil(1400 + margin); // the first toast would have removed its entry here
        QVERIFY(Toast::entry());
        QVERIFY(Toast::showing());
        // Full opacity shows that the fade already under way was undone, not just that the entry
        // survived.
        QCOMPARE(Toast::entry()->opacity(), 1.0);
        waitUntil(2200 + margin);
        QVERIFY(!Toast::showing());
        waitUntil(2600 + margin);
        QVERIFY(Toast::entry() == nullptr);
    }

    void toastStaysAcrossScreenChanges()
    {
        Toast::toast(screen(), QStringLiteral("kept"));
        root->navigator()->push(new PlaceholderPage(QStringLiteral("B"), QStringLiteral("B")));
        QVERIFY(Toast::entry());
        QVERIFY(Toast::entry()->isVisible());
    }
};

QTEST_MAIN(TestToast)
#include "tst_toast.moc"
