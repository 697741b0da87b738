// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/Global.h"
#include "gui/navigation/PlaceholderPage.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/WindowPlacement.h"
#include "support/TestEnvironment.h"
#include "TestScreens.h"

#include <QScreen>
#include <QtTest>

using Saved = WindowPlacement::Saved;
using Screen = WindowPlacement::Screen;

// QTest keeps column values in QVariant, so both types must be declared as metatypes before
// addColumn and QFETCH use them. The macro has to stand outside any class or namespace.
Q_DECLARE_METATYPE(WindowPlacement::Saved)
Q_DECLARE_METATYPE(QList<WindowPlacement::Screen>)

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    // Where a saved window goes, on screen lists made up for each case.
    void placesOnTheScreensThere_data()
    {
        QTest::addColumn<Saved>("saved");
        QTest::addColumn<QList<Screen>>("screens");
        QTest::addColumn<QRect>("expected");
        // The two areas lie side by side: x from 0 to 1919 is on DP-1 and x from 1920 on HDMI-1,
        // so a window saved at x 2200 belongs to the second.
        const Screen left{QStringLiteral("DP-1"), QRect(0, 0, 1920, 1040)};
        const Screen right{QStringLiteral("HDMI-1"), QRect(1920, 0, 2560, 1400)};
        QTest::newRow("same screen, as it was")
            << Saved{QRect(100, 80, 1200, 800), false, QStringLiteral("DP-1")} << QList<Screen>{left, right}
            << QRect(100, 80, 1200, 800);
        QTest::newRow("second screen still there")
            << Saved{QRect(2200, 100, 1400, 900), false, QStringLiteral("HDMI-1")} << QList<Screen>{left, right}
            << QRect(2200, 100, 1400, 900);
        // The size is kept and the rest split evenly: (1920 - 1400) / 2 = 260 and (1040 - 900) / 2
        // = 70.
        QTest::newRow("second screen gone: centred on the first")
            << Saved{QRect(2200, 100, 1400, 900), false, QStringLiteral("HDMI-1")} << QList<Screen>{left}
            << QRect(260, 70, 1400, 900);
        // The right edge would be at 2500 and the bottom at 1300, so the window moves back to 1920
        // - 1000 = 920 and 1040 - 700 = 340 with its size unchanged.
        QTest::newRow("hanging off the edge: moved inside")
            << Saved{QRect(1500, 600, 1000, 700), false, QStringLiteral("DP-1")} << QList<Screen>{left}
            << QRect(920, 340, 1000, 700);
        // Both sides are cut to the area, 2560 to 1920 and 1400 to 1040, which leaves no room to
        // centre. The maximised flag does not change the expected rectangle.
        QTest::newRow("larger than the screen: made to fit")
            << Saved{QRect(0, 0, 2560, 1400), true, QStringLiteral("HDMI-1")} << QList<Screen>{left}
            << QRect(0, 0, 1920, 1040);
        // The rectangle would fit where it was, but the name decides: without a match it is
        // centred, (1920 - 800) / 2 = 560 and (1040 - 600) / 2 = 220.
        QTest::newRow("screen renamed, same place: centred on the first")
            << Saved{QRect(100, 80, 800, 600), false, QStringLiteral("eDP-1")} << QList<Screen>{left}
            << QRect(560, 220, 800, 600);
    }

    void placesOnTheScreensThere()
    {
        QFETCH(Saved, saved);
        QFETCH(QList<Screen>, screens);
        QFETCH(QRect, expected);
        QCOMPARE(WindowPlacement::place(saved, screens), expected);
    }

    // The window's place and state are written at the end and read back at the next start.
    void savedAndRestoredAcrossStarts_data()
    {
        QTest::addColumn<bool>("maximized");
        QTest::newRow("normal") << false;
        QTest::newRow("maximised") << true;
    }

    void savedAndRestoredAcrossStarts()
    {
        QFETCH(bool, maximized);
        TestEnvironment env;
        Global::init();
        QScreen *screen = QGuiApplication::primaryScreen();
        const QRect area = screen->availableGeometry();
        // Taken relative to the available area, so that a panel at the top or left of the screen
        // does not shift the window.
        const QRect where(area.left() + 40, area.top() + 30, 700, 500);
        {
            AppRoot first(testScreens(), new PlaceholderPage(testScreens(), QStringLiteral("Home"), QStringLiteral("Home")));
            QVERIFY(!WindowPlacement::restore(first)); // nothing stored yet
            // Set before showing, so that the maximised row has a normal rectangle to go back to;
            // that rectangle is what the second window must get.
            first.setGeometry(where);
            if (maximized)
                first.showMaximized();
            else
                first.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first));
            WindowPlacement::save(first);
        }
        Global::init(); // a new start reads the preferences file again
        AppRoot second(testScreens(), new PlaceholderPage(testScreens(), QStringLiteral("Home"), QStringLiteral("Home")));
        // The result tells whether the window was maximised, so false stands both for a normal
        // window and, as above, for nothing stored. The geometry check below tells these apart.
        QCOMPARE(WindowPlacement::restore(second), maximized);
        QCOMPARE(second.geometry(), where);
        QCOMPARE(WindowPlacement::load()->screen, screen->name());
    }

    void unreadableValueIsIgnored_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not JSON") << "x=1";
        QTest::newRow("no size") << R"({"x":1,"y":2})";
        QTest::newRow("negative size") << R"({"x":1,"y":2,"width":-5,"height":300})";
    }

    void unreadableValueIsIgnored()
    {
        QFETCH(QString, stored);
        TestEnvironment env;
        Global::init();
        // The write itself is checked, as load() would also find nothing if the value had never
        // been stored.
        QVERIFY(Global::prefs->setString(WindowPlacement::key, stored));
        QVERIFY(!WindowPlacement::load());
        AppRoot root(testScreens(), new PlaceholderPage(testScreens(), QStringLiteral("Home"), QStringLiteral("Home")));
        // A refused value must leave the window untouched, so its size is taken before the
        // attempt.
        const QSize before = root.size();
        QVERIFY(!WindowPlacement::restore(root));
        QCOMPARE(root.size(), before);
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
