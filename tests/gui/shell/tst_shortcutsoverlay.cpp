// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunFixture.h"
#include "RunScreenTest.h"
#include "TestScreens.h"

#include "core/app/Global.h"
#include "gui/navigation/Navigator.h"
#include "gui/navigation/PlaceholderPage.h"
#include "gui/runs/TestMainPage.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/MainPage.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/shell/ShortcutsOverlay.h"
#include "support/AccessibilityCheck.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QtTest>

using namespace RunFixture;

namespace {

// Every key bound on the screen and below it (its own shortcuts and its parts'), and F1 and
// Ctrl+/ of the window.
QSet<QString> boundKeys(QWidget *screen)
{
    QSet<QString> keys;
    // findChildren searches the whole tree below the screen by default, which brings in the
    // shortcuts of its nested parts.
    QList<QShortcut *> shortcuts = screen->findChildren<QShortcut *>();
    // Only direct children of the window are taken here. A search through the whole tree would
    // also collect keys that belong to other widgets in the window.
    shortcuts += screen->window()->findChildren<QShortcut *>(QString(), Qt::FindDirectChildrenOnly);
    for (const QShortcut *shortcut : std::as_const(shortcuts))
        keys.insert(shortcut->key().toString(QKeySequence::NativeText));
    // Being a set, it holds a key once even if several shortcuts use it. The keys are in native
    // text so that they compare equal to what the overlay shows.
    return keys;
}

// What the overlay lists: each row's keys (split at the commas) with its description.
QMap<QString, QString> listedKeys(const ShortcutsOverlay &overlay)
{
    QMap<QString, QString> listed;
    const QList<QLabel *> keys = overlay.findChildren<QLabel *>(QStringLiteral("shortcutKeys"));
    for (const QLabel *label : keys) {
        // The buddy of a key label is the label with its description, so the pair is found without
        // relying on the layout.
        const QString description = qobject_cast<QLabel *>(label->buddy())->text();
        // A label reading "A, B" gives two entries with the same description. If a key were listed
        // twice, the later row would replace the earlier one.
        for (const QString &key : label->text().split(QStringLiteral(", ")))
            listed.insert(key, description);
    }
    return listed;
}

// Sends the keys to the root and waits for the overlay to be visible and active. Returns null if
// either takes too long, so callers check the result before using it.
ShortcutsOverlay *openOverlay(AppRoot &root, const QKeySequence &keys)
{
    QTest::keySequence(&root, keys);
    ShortcutsOverlay *overlay = nullptr;
    // The overlay may appear only after events are processed, so it is looked up again on each
    // poll. The lambda writes to the variable outside, which holds the overlay once the wait
    // succeeds.
    const bool shown = QTest::qWaitFor([&] {
        overlay = root.findChild<ShortcutsOverlay *>();
        return overlay && overlay->isVisible();
    });
    if (!shown)
        return nullptr;
    // The overlay takes the keys once it is the active window, as it is on a desktop.
    if (overlay && !QTest::qWaitForWindowActive(overlay))
        return nullptr;
    return overlay;
}

} // namespace

// Opens the shortcuts overlay over different screens and compares what it lists with the QShortcut
// objects really bound there. The comparison uses the live widgets, so a key added to a screen
// without an entry in the overlay fails the test. The root is kept in m_root, and it must be the
// active window before any key is sent.
class TestShortcutsOverlay : public RunScreenTest
{
    Q_OBJECT

private slots:
    // The overlay of a screen lists exactly the keys bound on it, each with what it does.
    void listsEveryBoundKey_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QKeySequence>("opener");
        // The runner is opened with both keys, because F1 and Ctrl+/ must each bring up the same
        // list.
        QTest::newRow("runner, F1") << "runner" << QKeySequence(Qt::Key_F1);
        QTest::newRow("runner, Ctrl+/") << "runner" << QKeySequence(Qt::CTRL | Qt::Key_Slash);
        QTest::newRow("home, F1") << "home" << QKeySequence(Qt::Key_F1);
    }

    void listsEveryBoundKey()
    {
        QFETCH(QString, screen);
        QFETCH(QKeySequence, opener);
        if (screen == QLatin1String("runner")) {
            startRun(importRow(singleChoiceExam(2)), {false, 1, 2, false});
            m_root = std::make_unique<AppRoot>(testScreens(), testScreens().testMainPage());
        } else {
            m_root = std::make_unique<AppRoot>(testScreens(), testScreens().mainPage());
        }
        m_root->resize(1000, 700);
        m_root->show();
        // Qt acts on window shortcuts only in the active window, so being shown is not enough.
        QVERIFY(QTest::qWaitForWindowActive(m_root.get()));
        // On the home screen the cast gives null and nothing is stopped. On the runner the clock
        // is halted so that it does not tick on while the test waits for windows.
        if (auto *runner = qobject_cast<TestMainPage *>(m_root->navigator()->current()))
            runner->clock()->stop();
        // Remembered before the overlay opens, so the bound keys are read from the screen itself.
        QWidget *current = m_root->navigator()->current();

        ShortcutsOverlay *overlay = openOverlay(*m_root, opener);
        QVERIFY(overlay);
        const QMap<QString, QString> listed = listedKeys(*overlay);
        const QSet<QString> bound = boundKeys(current);
        // Equal sets check both directions: a bound key that is not listed fails, and so does a
        // listed key that is not bound.
        QCOMPARE(QSet<QString>(listed.keyBegin(), listed.keyEnd()), bound);
        // A key without a description would be of no use to the reader, and the set comparison
        // above does not notice it.
        for (auto it = listed.cbegin(); it != listed.cend(); ++it)
            QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));
        QVERIFY_ACCESSIBLE_NAMES(overlay);

        // Escape closes it; the screen's keys work again.
        QTest::keyClick(overlay, Qt::Key_Escape);
        // Waits until the overlay is gone from the object tree, not merely hidden, since findChild
        // would still find a hidden one.
        QTRY_VERIFY(!m_root->findChild<ShortcutsOverlay *>());
        // A shortcut left disabled after closing would be a dead key on the screen, so each one is
        // checked.
        for (const QShortcut *shortcut : current->findChildren<QShortcut *>())
            QVERIFY(shortcut->isEnabled());
    }

    void runnerListNamesItsActions()
    {
        startRun(importRow(singleChoiceExam(2)), {false, 1, 2, false});
        m_root = std::make_unique<AppRoot>(testScreens(), testScreens().testMainPage());
        m_root->show();
        QVERIFY(QTest::qWaitForWindowActive(m_root.get()));
        qobject_cast<TestMainPage *>(m_root->navigator()->current())->clock()->stop();
        ShortcutsOverlay *overlay = openOverlay(*m_root, QKeySequence(Qt::Key_F1));
        QVERIFY(overlay);
        const QMap<QString, QString> listed = listedKeys(*overlay);
        // The test above accepts any text that is not empty; these lines tie selected keys to
        // their exact descriptions.
        QCOMPARE(listed.value(QStringLiteral("PgUp")), QStringLiteral("Previous question"));
        QCOMPARE(listed.value(QStringLiteral("Right")), QStringLiteral("Next question"));
        QCOMPARE(listed.value(QStringLiteral("Ctrl+L")), QStringLiteral("Question list"));
        QCOMPARE(listed.value(QStringLiteral("Esc")), QStringLiteral("End the run"));
        QCOMPARE(listed.value(QStringLiteral("Ctrl+E")), QStringLiteral("Show or hide the answer"));
        QCOMPARE(listed.value(QStringLiteral("Ctrl+0")), QStringLiteral("Usual question text size"));
        QCOMPARE(listed.value(QStringLiteral("F1")), QStringLiteral("Show the keyboard shortcuts"));
        // Closes with the button, while the other tests use Escape, so both ways are covered.
        overlay->findChild<QPushButton *>(QStringLiteral("closeButton"))->click();
        QTRY_VERIFY(!m_root->findChild<ShortcutsOverlay *>());
    }

    void screenWithoutKeysSaysSo()
    {
        m_root = std::make_unique<AppRoot>(testScreens(), new PlaceholderPage(testScreens(), QStringLiteral("Home"), QStringLiteral("Home")));
        m_root->show();
        QVERIFY(QTest::qWaitForWindowActive(m_root.get()));
        ShortcutsOverlay *overlay = openOverlay(*m_root, QKeySequence(Qt::Key_F1));
        QVERIFY(overlay);
        // The placeholder binds no keys of its own, which leaves the two of the window. QMap
        // returns its keys sorted, so Ctrl+/ comes before F1 whatever the order on screen.
        QCOMPARE(listedKeys(*overlay).keys(), (QStringList{"Ctrl+/", "F1"}));
        QTest::keyClick(overlay, Qt::Key_Escape);
        QTRY_VERIFY(!m_root->findChild<ShortcutsOverlay *>());
    }
};

QTEST_MAIN(TestShortcutsOverlay)
#include "tst_shortcutsoverlay.moc"
