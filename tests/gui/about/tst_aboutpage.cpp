// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/ProgramInfo.h"
#include "core/app/ThirdPartyComponents.h"
#include "core/app/UserGuide.h"
#include "core/l10n/MessagesAll.h"
#include "core/l10n/S.h"
#include "gui/about/AboutPage.h"
#include "gui/navigation/Navigator.h"
#include "gui/navigation/PlaceholderPage.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/ScreenFactory.h"
#include "support/AccessibilityCheck.h"
#include "support/TestEnvironment.h"
#include "TestScreens.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// The texts of every label on the screen, in one string.
QString shownText(const QWidget *page)
{
    // findChildren searches all levels below the page and also returns hidden labels, so a match
    // proves that a text is on the page, not that the user can see it at that moment.
    QStringList texts;
    for (const QLabel *label : page->findChildren<QLabel *>())
        texts.append(label->text());
    return texts.join(QLatin1Char('\n'));
}

// The About screen on top of a plain home screen, in a shown window.
struct AboutOnTop
{
    // The first screen has the object name "Home". The tests for going back recognise the screen
    // below by that name.
    AppRoot root{testScreens(), new PlaceholderPage(testScreens(), QStringLiteral("Home"), QStringLiteral("Home"))};

    AboutOnTop()
    {
        root.resize(1280, 800);
        root.show();
        // Pushing onto the home screen gives a stack of depth 2, so the About screen has something
        // to return to.
        root.navigator()->push(testScreens().about());
        // Runs the event loop once, so that events posted by the push are handled before a test
        // looks at the page.
        QTest::qWait(0);
    }
    // Asks the navigator again on each call. The cast gives null as soon as the top screen is no
    // longer an AboutPage, for example after going back.
    AboutPage *page() const { return qobject_cast<AboutPage *>(root.navigator()->current()); }
};

} // namespace

// Tests of what the About screen says build the page alone or read ProgramInfo directly. Tests of
// how it behaves use AboutOnTop, because focus, clicks and going back need a shown window and a
// navigator with a second screen.
class TestAboutPage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. It has to load English every
    // time, since namedInEveryLanguage leaves another catalogue loaded while other tests compare
    // English texts.
    void init() { S::load(QStringLiteral("en")); }

    void showsNameVersionLicenceComponentsAndGuide()
    {
        // Declared before the page, so it is destroyed after it.
        TestEnvironment env;
        AboutPage page(testScreens());
        const QString text = shownText(&page);
        QVERIFY(text.contains(QStringLiteral("Quizmere")));
        // The version the programs' --version prints.
        QCOMPARE(ProgramInfo::version(), QStringLiteral(QUIZMERE_VERSION));
        // The label is compared as a whole: with a version of 1.2.0 it has to read exactly
        // "Version 1.2.0".
        QCOMPARE(page.findChild<QLabel *>(QStringLiteral("aboutVersion"))->text(),
                 QStringLiteral("Version ") + QStringLiteral(QUIZMERE_VERSION));
        QVERIFY(text.contains(QStringLiteral("GNU General Public License, version 3")));
        QVERIFY(text.contains(QStringLiteral("GPL-3.0-or-later")));
        for (const ThirdPartyComponent &component : ThirdPartyComponents::all()) {
            // The component's name is the failure message of both checks, so a missing licence
            // also tells which component it belongs to.
            QVERIFY2(text.contains(component.name), qPrintable(component.name));
            QVERIFY2(text.contains(component.licence), qPrintable(component.name));
        }
        // Built from the sources, the guide is the one in the sources.
        QVERIFY(!UserGuide::path().isEmpty());
        // Two empty strings would be equal too, which is why the path is first checked to be
        // non-empty.
        QCOMPARE(page.findChild<QLabel *>(QStringLiteral("aboutUserGuidePath"))->text(), UserGuide::path());
    }

    void licenceTextIsTheWholeLicence()
    {
        // The path is built from a compile-time directory, so the test doesn't depend on the
        // directory it is started from.
        QFile file(QStringLiteral(QUIZMERE_SOURCE_DIR "/LICENSE"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is opened without QIODevice::Text, so its line endings are compared as they are
        // stored.
        QCOMPARE(ProgramInfo::licenceText(), QString::fromUtf8(file.readAll()));
        QVERIFY(ProgramInfo::licenceText().contains(QStringLiteral("GNU GENERAL PUBLIC LICENSE")));
        QVERIFY(ProgramInfo::licenceText().contains(QStringLiteral("Version 3, 29 June 2007")));
    }

    // Mouse, keyboard and the accessible Press open the licence text and close it again.
    void licenceTextOpensAndCloses_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("mouse") << "mouse";
        QTest::newRow("space") << "space";
        QTest::newRow("enter") << "enter";
        QTest::newRow("accessible press") << "press";
    }

    void licenceTextOpensAndCloses()
    {
        QFETCH(QString, way);
        TestEnvironment env;
        AboutOnTop shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.root));
        QPushButton *toggle = shown.page()->licenceToggle();
        QPlainTextEdit *text = shown.page()->licenceText();
        // Presses the button in the way the data row names. The lambda runs twice per row, first
        // to open the text and then to close it. A QVERIFY that fails in here returns from the
        // lambda only, while the failure is still recorded for the test.
        const auto activate = [&] {
            if (way == QLatin1String("mouse")) {
                QTest::mouseClick(toggle, Qt::LeftButton);
            } else if (way == QLatin1String("press")) {
                // Goes through the interface that assistive technology uses, without any mouse or
                // key event.
                QAccessibleInterface *element = QAccessible::queryAccessibleInterface(toggle);
                QVERIFY(element->actionInterface());
                element->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            } else {
                toggle->setFocus();
                // The "enter" row sends Key_Return, the main key, and not Key_Enter, the one on
                // the keypad.
                QTest::keyClick(toggle, way == QLatin1String("space") ? Qt::Key_Space : Qt::Key_Return);
            }
        };

        // The closed state is checked first, so that the later change can be put down to the
        // activation.
        QVERIFY(!text->isVisible());
        QCOMPARE(toggle->text(), QStringLiteral("Show license text"));
        activate();
        // QTRY_VERIFY polls while events are processed, so the text may appear a little after the
        // press.
        QTRY_VERIFY(text->isVisible());
        QCOMPARE(text->toPlainText().trimmed(), ProgramInfo::licenceText().trimmed());
        // The comparison above trims both sides and would miss a lost indentation, so the spaces
        // before the title are checked here on the untrimmed text.
        QVERIFY(text->toPlainText().startsWith(QStringLiteral("                    GNU GENERAL PUBLIC LICENSE")));
        QCOMPARE(toggle->text(), QStringLiteral("Hide license text"));
        QCOMPARE(text->accessibleName(), QStringLiteral("License text"));
        QVERIFY(text->isReadOnly());
        activate();
        QTRY_VERIFY(!text->isVisible());
        QCOMPARE(toggle->text(), QStringLiteral("Show license text"));
    }

    // Tab reaches the back button, the licence button and, once open, the licence text.
    void keyboardReachesEveryControl()
    {
        TestEnvironment env;
        AboutOnTop shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.root));
        // Opens the text without a click. A hidden widget is left out of the Tab order, so this
        // has to come before the walk.
        shown.page()->licenceToggle()->setChecked(true);
        // Qt reports a focus widget only while one of the application's windows is active.
        QVERIFY(QTest::qWaitForWindowActive(&shown.root));
        auto *back = shown.page()->findChild<QToolButton *>(QStringLiteral("backButton"));
        back->setFocus();
        // A set, because only reaching each control matters here, not the order or how often focus
        // comes back to it.
        QSet<QString> reached;
        // Each round notes the focused widget before pressing Tab, so the back button counts as
        // the first of eight stops. That is more than the three names checked below, which leaves
        // room for other controls in between.
        for (int i = 0; i < 8; ++i) {
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            reached.insert(focus->objectName());
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QVERIFY2(reached.contains(QStringLiteral("backButton")), qPrintable(QStringList(reached.values()).join(' ')));
        QVERIFY2(reached.contains(QStringLiteral("aboutLicenseToggle")), qPrintable(QStringList(reached.values()).join(' ')));
        QVERIFY2(reached.contains(QStringLiteral("aboutLicenseText")), qPrintable(QStringList(reached.values()).join(' ')));
    }

    void backAndEscapeReturnToTheScreenBelow_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("back button") << false;
        QTest::newRow("Escape") << true;
    }

    void backAndEscapeReturnToTheScreenBelow()
    {
        QFETCH(bool, escape);
        TestEnvironment env;
        AboutOnTop shown;
        QVERIFY(QTest::qWaitForWindowActive(&shown.root));
        // Home and About: without this check, a depth of 1 at the end would not prove that a
        // screen was closed.
        QCOMPARE(shown.root.navigator()->depth(), 2);
        if (escape) {
            // Escape is sent to a button inside the page, so the key has to work while a control
            // has the focus.
            shown.page()->licenceToggle()->setFocus();
            QTest::keyClick(shown.page()->licenceToggle(), Qt::Key_Escape);
        } else {
            QTest::mouseClick(shown.page()->findChild<QToolButton *>(QStringLiteral("backButton")), Qt::LeftButton);
        }
        QTRY_COMPARE(shown.root.navigator()->depth(), 1);
        QCOMPARE(shown.root.navigator()->current()->objectName(), QStringLiteral("Home"));
    }

    // Every control is named in every language, and the texts are the catalogue's.
    void namedInEveryLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        // The rows come from the catalogue itself, so a language added there is tested without a
        // change here.
        for (const QString &name : MessagesAll::localeNames())
            QTest::newRow(qPrintable(name)) << name;
    }

    void namedInEveryLanguage()
    {
        QFETCH(QString, locale);
        TestEnvironment env;
        // Splits a locale into language and country: "zh_CN" has the separator at 2 and loads "zh"
        // with "CN", while "en" has none, gives -1 and is loaded whole.
        const int separator = locale.indexOf(QLatin1Char('_'));
        if (separator < 0)
            S::load(locale);
        else
            S::load(locale.left(separator), locale.mid(separator + 1));
        // Made after the catalogue is loaded, so that the screen is built with the texts of this
        // language.
        AboutOnTop shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.root));
        QCOMPARE(shown.page()->findChild<QLabel *>(QStringLiteral("appBarTitle"))->text(), S::current().about());
        QCOMPARE(shown.page()->licenceToggle()->text(), S::current().about_show_license());
        QVERIFY_ACCESSIBLE_NAMES(&shown.root);
        // Opens the licence text, so that the second check of names runs with it on the screen.
        shown.page()->licenceToggle()->setChecked(true);
        QCOMPARE(shown.page()->licenceText()->accessibleName(), S::current().about_license_text());
        QVERIFY_ACCESSIBLE_NAMES(&shown.root);
    }
};

QTEST_MAIN(TestAboutPage)
#include "tst_aboutpage.moc"
