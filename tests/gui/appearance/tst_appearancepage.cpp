// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunFixture.h"
#include "RunScreenTest.h"
#include "TestScreens.h"

#include "core/app/Global.h"
#include "core/l10n/S.h"
#include "gui/appearance/AppearancePage.h"
#include "gui/navigation/Navigator.h"
#include "gui/navigation/PlaceholderPage.h"
#include "gui/questions/ChoiceOptionRow.h"
#include "gui/runs/TestMainPage.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/theme/AppTheme.h"
#include "gui/theme/Theme.h"
#include "support/AccessibilityCheck.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace RunFixture;

// Opens AppRoot windows and checks that a chosen look is stored, marked on the appearance page and
// drawn by widgets that are already open. The tests act on the window, then compare the stored
// preference, the current palette or pixels grabbed from the window with the palette of the
// expected look. The look is shared by the whole process, so each test holds a LightLook for its
// duration. Declaring ThemeLook as a metatype lets it be a column of test data.
Q_DECLARE_METATYPE(ThemeLook)

namespace {

// The colour a widget shows at a point of its own, as drawn in its window.
QColor shownAt(QWidget *widget, QPoint point)
{
    // Grabbing the whole window, not the widget alone, keeps what its parents paint behind a
    // transparent widget.
    const QImage picture = widget->window()->grab().toImage();
    // mapTo gives logical pixels and the picture is in device pixels: at a ratio of 2, the window
    // point (10, 20) is read at (20, 40).
    const QPoint at = widget->mapTo(widget->window(), point) * picture.devicePixelRatio();
    return picture.pixelColor(at);
}

// Each test starts in the light look on a light desktop and leaves the light look in use.
struct LightLook
{
    LightLook()
    {
        // A fixed palette keeps the colours of the machine's own desktop out of the results. The
        // destructor puts back only the look, not this palette.
        AppTheme::setDesktopPalette(QPalette(Qt::white));
        AppTheme::use(ThemeLook::Light);
    }
    // Being a destructor, this also runs when a failed QVERIFY or QCOMPARE returns early from the
    // test.
    ~LightLook() { AppTheme::use(ThemeLook::Light); }
};

} // namespace

class TestAppearancePage : public RunScreenTest
{
    Q_OBJECT

private slots:
    void choicesAreNamedAndShowTheStoredOne()
    {
        LightLook look;
        // The stored look differs from the light one in use, so a page that went by the look in
        // use would mark Light and fail below.
        QVERIFY(Global::prefs->setString(AppTheme::lookKey, QStringLiteral("dark")));
        m_root = std::make_unique<AppRoot>(testScreens(), testScreens().appearancePage());
        m_root->show();
        auto *page = qobject_cast<AppearancePage *>(m_root->navigator()->current());
        QVERIFY(page);
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("appBarTitle"))->text(), QStringLiteral("Appearance"));
        QStringList labels;
        // The labels are gathered in the order of ThemeLooks::all, so the comparison fixes the
        // order of the choices as well as their texts.
        for (ThemeLook look : ThemeLooks::all)
            labels.append(page->choice(look)->text());
        QCOMPARE(labels, (QStringList{"System (follows the desktop)", "Light", "Dark", "High contrast"}));
        QVERIFY(page->choice(ThemeLook::Dark)->isChecked());
        QVERIFY_ACCESSIBLE_NAMES(page);
    }

    // A click, the arrow keys and the accessible Toggle all choose a look; each is stored and
    // in use at once.
    void everyWayOfChoosingStoresAndApplies_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<ThemeLook>("look");
        QTest::newRow("click") << "click" << ThemeLook::HighContrast;
        // The order is System, Light, Dark, High contrast, and the test sets the focus on Light,
        // so one step down lands on Dark.
        QTest::newRow("arrow down") << "down" << ThemeLook::Dark;
        QTest::newRow("accessible toggle") << "toggle" << ThemeLook::Dark;
    }

    void everyWayOfChoosingStoresAndApplies()
    {
        QFETCH(QString, way);
        QFETCH(ThemeLook, look);
        LightLook light;
        // Light is both stored and in use at the start, and no row has it as its target, so the
        // checks at the end pass only if the action changed something.
        QVERIFY(Global::prefs->setString(AppTheme::lookKey, QStringLiteral("light")));
        m_root = std::make_unique<AppRoot>(testScreens(), testScreens().appearancePage());
        m_root->show();
        // The window must be active, not just exposed, because setFocus gives a widget the
        // keyboard focus only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(m_root.get()));
        auto *page = qobject_cast<AppearancePage *>(m_root->navigator()->current());
        QRadioButton *target = page->choice(look);
        if (way == QLatin1String("click")) {
            QTest::mouseClick(target, Qt::LeftButton);
        } else if (way == QLatin1String("down")) {
            // Arrow keys move from the focused radio button to its neighbour and check it, so the
            // starting point has to be set.
            page->choice(ThemeLook::Light)->setFocus();
            QTest::keyClick(page->choice(ThemeLook::Light), Qt::Key_Down);
        } else {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(target);
            QVERIFY(accessible && accessible->actionInterface());
            accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        }
        QVERIFY(target->isChecked());
        // The preference is read as an optional, so a look that was never stored fails here
        // instead of passing as an empty text.
        QCOMPARE(Global::prefs->getString(AppTheme::lookKey), std::optional<QString>(ThemeLooks::key(look)));
        QCOMPARE(Theme::palette().color(ThemeRole::Surface),
                 AppTheme::paletteFor(look, QPalette()).color(ThemeRole::Surface));
    }

    // A runner that is open when the look changes is drawn in the new look: its page, its bar,
    // its choices and the End button on the bar.
    void switchingRecoloursAnOpenRunner()
    {
        LightLook look;
        const ExamList row = importRow(singleChoiceExam(2));
        startRun(row, {false, 1, 2, false});
        m_root = std::make_unique<AppRoot>(testScreens(), new PlaceholderPage(testScreens(), QStringLiteral("Home"), QStringLiteral("Home")));
        m_root->resize(1000, 700);
        m_root->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_root.get()));
        m_root->navigator()->push(testScreens().testMainPage());
        auto *runner = qobject_cast<TestMainPage *>(m_root->navigator()->current());
        QVERIFY(runner);
        // With the clock stopped, no tick of it can alter the runner between the pictures.
        runner->clock()->stop();
        QWidget *header = runner->findChild<QWidget *>(QStringLiteral("questionHeader"));
        QWidget *bar = runner->findChild<QWidget *>(QStringLiteral("appBar"));
        ChoiceOptionRow *choiceRow = runner->findChild<ChoiceOptionRow *>();
        QVERIFY(header && bar && choiceRow);
        // Waits in the event loop until the row is shown; only then is its height read for the
        // sample point.
        QTRY_VERIFY(choiceRow->isVisible());
        const QPoint inRow(10, choiceRow->height() / 2);

        const ThemePalette light = ThemePalette::light();
        // Checking the light colours first proves that the sampled points lie on plain background,
        // free of text and icons, before the same points are used for the other looks.
        QCOMPARE(shownAt(header, QPoint(2, 2)), light.color(ThemeRole::Surface));
        QCOMPARE(shownAt(bar, QPoint(bar->width() / 2, 2)), light.color(ThemeRole::Bar));
        QCOMPARE(shownAt(choiceRow, inRow), light.color(ThemeRole::Chip));

        QLabel *questionText = runner->findChild<QLabel *>(QStringLiteral("richTextLine"));
        QVERIFY(questionText);
        // Style sheet colours reach a widget's palette when it is polished, and reading palette()
        // does not trigger that.
        questionText->ensurePolished();
        QCOMPARE(questionText->palette().color(QPalette::WindowText), light.color(ThemeRole::Ink));

        // Nothing waits for the event loop after this call, so the open widgets must have taken
        // the new colours by the time they are next read or grabbed.
        AppTheme::setLook(ThemeLook::Dark);
        const ThemePalette dark = ThemePalette::dark();
        questionText->ensurePolished();
        QCOMPARE(questionText->palette().color(QPalette::WindowText), dark.color(ThemeRole::Ink));
        QCOMPARE(shownAt(header, QPoint(2, 2)), dark.color(ThemeRole::Surface));
        QCOMPARE(shownAt(bar, QPoint(bar->width() / 2, 2)), dark.color(ThemeRole::Bar));
        QCOMPARE(shownAt(choiceRow, inRow), dark.color(ThemeRole::Chip));
        // QColor::name() gives the form #rrggbb, so the button's sheet must hold the colour
        // written that way.
        QVERIFY(runner->endButton()->styleSheet().contains(dark.color(ThemeRole::BarAction).name()));

        // Switches straight from dark, which shows that the runner follows a second change as well
        // as the first.
        AppTheme::setLook(ThemeLook::HighContrast);
        QCOMPARE(shownAt(header, QPoint(2, 2)), ThemePalette::highContrast().color(ThemeRole::Surface));
        QVERIFY_ACCESSIBLE_NAMES(runner);
    }
};

QTEST_MAIN(TestAppearancePage)
#include "tst_appearancepage.moc"
