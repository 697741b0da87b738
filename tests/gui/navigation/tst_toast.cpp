// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/l10n/S.h"
#include "gui/navigation/Navigator.h"
#include "gui/navigation/NavigatorOverlay.h"
#include "gui/navigation/PlaceholderPage.h"
#include "gui/navigation/Toast.h"
#include "gui/shell/AppRoot.h"
#include "gui/widgets/ToastEntry.h"
#include "support/TestEnvironment.h"
#include "TestScreens.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QtTest>

// Timers never fire early, but a busy machine may fire them late: every timing is checked as
// "not before", with a generous bound the other way.
class TestToast : public QObject
{
    Q_OBJECT

    static constexpr int late = 1500; // how late a step may come on a loaded machine

    std::unique_ptr<AppRoot> root;
    QElapsedTimer clock;

    QWidget *screen() const { return root->navigator()->current(); }

    // Waits until the toast is hidden (fading) and returns when that happened.
    qint64 waitForHide()
    {
        QDeadlineTimer deadline(Toast::showTimeMs + late);
        while (Toast::showing() && !deadline.hasExpired())
            QTest::qWait(5);
        return clock.elapsed();
    }

private slots:
    void init()
    {
        S::load(QStringLiteral("en"));
        root = std::make_unique<AppRoot>(testScreens(), new PlaceholderPage(testScreens(), QStringLiteral("A"), QStringLiteral("A")));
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
        QPointer<ToastEntry> entry = Toast::entry();
        QVERIFY(entry);
        QCOMPARE(entry->parentWidget(), root->navigator()->overlay());
        QCOMPARE(entry->message(), QStringLiteral("Marked"));
        QVERIFY(Toast::showing());
        QTRY_COMPARE(entry->opacity(), 1.0); // faded in

        const qint64 hiddenAt = waitForHide();
        QVERIFY(!Toast::showing());
        QVERIFY(hiddenAt >= Toast::showTimeMs);
        QVERIFY(entry); // fading, not removed yet
        QVERIFY(!done);
        QTRY_VERIFY_WITH_TIMEOUT(Toast::entry() == nullptr, Toast::fadeOutMs + late);
        QVERIFY(clock.elapsed() >= hiddenAt + Toast::fadeOutMs);
        QVERIFY(done);
        QTRY_VERIFY(entry.isNull());
    }

    void toastSitsAtThreeQuartersOfTheWindow()
    {
        Toast::toast(screen(), QStringLiteral("Mark removed"));
        ToastEntry *entry = Toast::entry();
        QCOMPARE(entry->size(), root->navigator()->size());
        QCOMPARE(entry->cardGeometry().top(), entry->height() * 3 / 4);
        QVERIFY(qAbs(entry->cardGeometry().center().x() - entry->width() / 2) <= 1);
        QVERIFY(entry->cardGeometry().left() >= 40);
    }

    // Two toasts half a second apart: the second text shows at once and the overlay goes one
    // second after the second toast, not after the first.
    void newerToastTakesOverAndOnlyItsTimerHides()
    {
        clock.start();
        Toast::toast(screen(), QStringLiteral("first"));
        QPointer<ToastEntry> entry = Toast::entry();
        QTest::qWait(500);
        const qint64 secondAt = clock.elapsed();
        Toast::toast(screen(), QStringLiteral("second"));
        QCOMPARE(Toast::entry(), entry.data()); // the one entry is reused
        QCOMPARE(entry->message(), QStringLiteral("second"));
        QCOMPARE(root->navigator()->overlay()->entries().size(), 1);

        const qint64 hiddenAt = waitForHide();
        QVERIFY(!Toast::showing());
        QVERIFY2(hiddenAt >= secondAt + Toast::showTimeMs, qPrintable(QString::number(hiddenAt - secondAt)));
        QVERIFY(entry);
        QTRY_VERIFY_WITH_TIMEOUT(Toast::entry() == nullptr, Toast::fadeOutMs + late);
    }

    // A toast started during the fade shows again, and the old toast's timer leaves it alone.
    void toastDuringTheFadeIsShownAndNotRemovedByTheOldTimer()
    {
        clock.start();
        Toast::toast(screen(), QStringLiteral("first"));
        QPointer<ToastEntry> entry = Toast::entry();
        waitForHide();
        QVERIFY(!Toast::showing());
        QVERIFY(entry); // still fading
        const qint64 secondAt = clock.elapsed();
        Toast::toast(screen(), QStringLiteral("second"));
        QVERIFY(Toast::showing());
        QCOMPARE(Toast::entry(), entry.data());
        QCOMPARE(entry->message(), QStringLiteral("second"));

        // The first toast's removal falls into the second's showing time; the entry survives it.
        const qint64 hiddenAt = waitForHide();
        QVERIFY(!Toast::showing());
        QVERIFY(hiddenAt >= secondAt + Toast::showTimeMs);
        QVERIFY(entry);
        QCOMPARE(Toast::entry(), entry.data());
        QTRY_VERIFY_WITH_TIMEOUT(Toast::entry() == nullptr, Toast::fadeOutMs + late);
    }

    void toastStaysAcrossScreenChanges()
    {
        Toast::toast(screen(), QStringLiteral("kept"));
        root->navigator()->push(new PlaceholderPage(testScreens(), QStringLiteral("B"), QStringLiteral("B")));
        QVERIFY(Toast::entry());
        QVERIFY(Toast::entry()->isVisible());
    }
};

QTEST_MAIN(TestToast)
#include "tst_toast.moc"
