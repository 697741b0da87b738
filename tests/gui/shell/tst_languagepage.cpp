// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/Global.h"
#include "core/l10n/S.h"
#include "core/l10n/ToolkitTranslations.h"
#include "gui/language/Language.h"
#include "gui/navigation/DrawerHost.h"
#include "gui/navigation/Navigator.h"
#include "gui/navigation/PlaceholderPage.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/MainPage.h"
#include "support/TestEnvironment.h"
#include "TestScreens.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

// Checks the language screen: its buttons, what a choice changes, and the two app bar buttons. A
// click on a language loads that locale and then replaces the screen with a new home screen, so
// the home texts and the toolkit's own texts are compared after the click. The loaded locale is
// shared by the whole process, which is why init() sets English again before each test and each
// data row. Tests that end on the home screen sign in first, because that screen gives way to the
// login screen when the login has expired.
class TestLanguagePage : public QObject
{
    Q_OBJECT

    static void signIn()
    {
        // Changes the user in memory only. It has to run after the TestEnvironment is created and
        // before a home screen is built.
        Global::user.login = QStringLiteral("someone@example.com");
        Global::user.lastLogin = Timestamp::now();
    }

private slots:
    void init()
    {
        S::load(QStringLiteral("en"));
    }

    void buttonsInOrderWithTheirOwnNames()
    {
        TestEnvironment env;
        Language page(testScreens());
        QCOMPARE(page.findChild<QLabel *>(QStringLiteral("appBarTitle"))->text(), QStringLiteral("Member Center"));
        const QStringList expected{"Deutsch", "English", "日本語", "한국어", "简体中文", "繁體中文"};
        QStringList shown;
        // The order comes from choices() and the text from the button found by its locale name, so
        // a missing button or a swapped label breaks the comparison.
        for (const auto &[label, name] : Language::choices())
            shown.append(page.findChild<QPushButton *>(QStringLiteral("language_") + name)->text());
        QCOMPARE(shown, expected);
        // Traditional Chinese is offered as zh_HK, and zh_TW must not appear as a further button.
        QVERIFY(!page.findChild<QPushButton *>(QStringLiteral("language_zh_TW")));
    }

    void choosingLoadsTheLocaleAndGoesHome_data()
    {
        QTest::addColumn<QString>("localeName");
        QTest::addColumn<QString>("examsTab");
        // An empty examsTab means that the row does not fix the title and only requires it to
        // differ from the English one.
        QTest::newRow("Deutsch") << "de" << QString();
        QTest::newRow("English") << "en" << "Exams";
        QTest::newRow("日本語") << "jp" << QString();
        QTest::newRow("한국어") << "kr" << QString();
        QTest::newRow("简体中文") << "zh_CN" << QString();
        QTest::newRow("繁體中文") << "zh_HK" << QString();
    }

    void choosingLoadsTheLocaleAndGoesHome()
    {
        QFETCH(QString, localeName);
        QFETCH(QString, examsTab);
        TestEnvironment env;
        signIn();
        // The placeholder stays at the bottom of the stack, so the language screen pushed on it
        // makes the depth 2.
        AppRoot root(testScreens(), new PlaceholderPage(testScreens(), QStringLiteral("Home"), QStringLiteral("Home")));
        root.show();
        root.navigator()->push(new Language(testScreens()));
        QTest::mouseClick(root.navigator()->current()->findChild<QPushButton *>(QStringLiteral("language_") + localeName),
                          Qt::LeftButton);
        QCOMPARE(S::localeName(), localeName);
        // Still 2, because the home screen takes the place of the language screen. A push would
        // give 3, and going back would then lead to the language screen again.
        QCOMPARE(root.navigator()->depth(), 2);
        auto *home = qobject_cast<MainPage *>(root.navigator()->current());
        QVERIFY(home);
        // The new home screen is built in the chosen language.
        QCOMPARE(home->tabTitles().first(), S::current().exams());
        if (!examsTab.isEmpty())
            QCOMPARE(home->tabTitles().first(), examsTab);
        else
            QVERIFY(home->tabTitles().first() != QLatin1String("Exams"));
    }

    // The toolkit's own texts (standard buttons, file dialog) follow the choice.
    void toolkitTextsFollowTheChoice()
    {
        TestEnvironment env;
        signIn();
        // The language screen is itself the first screen here; the click works without anything
        // below it.
        AppRoot root(testScreens(), new Language(testScreens()));
        root.show();
        QTest::mouseClick(root.navigator()->current()->findChild<QPushButton *>(QStringLiteral("language_de")),
                          Qt::LeftButton);
        QCOMPARE(ToolkitTranslations::installedLanguage(), QStringLiteral("de"));
        // QPlatformTheme is the context in which Qt looks up the texts of standard buttons, so
        // this asks the installed translator the way a dialog would.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    }

    void homeActionReplacesTheScreenWithHome()
    {
        TestEnvironment env;
        signIn();
        AppRoot root(testScreens(), new PlaceholderPage(testScreens(), QStringLiteral("Home"), QStringLiteral("Home")));
        root.show();
        root.navigator()->push(new Language(testScreens()));
        QTest::mouseClick(root.navigator()->current()->findChild<QToolButton *>(QStringLiteral("homeButton")),
                          Qt::LeftButton);
        // Home takes the place of the language screen, as it does after a choice, so the depth
        // stays 2.
        QCOMPARE(root.navigator()->depth(), 2);
        QCOMPARE(root.navigator()->current()->objectName(), QStringLiteral("MainPage"));
        // Leaving by the home button is no choice, so the locale from init() must remain.
        QCOMPARE(S::localeName(), QStringLiteral("en"));
    }

    void menuButtonOpensTheDrawer()
    {
        TestEnvironment env;
        // No sign-in is needed, since this test does not reach the home screen.
        AppRoot root(testScreens(), new Language(testScreens()));
        root.show();
        auto *page = qobject_cast<Language *>(root.navigator()->current());
        QTest::mouseClick(page->findChild<QToolButton *>(QStringLiteral("drawerButton")), Qt::LeftButton);
        QVERIFY(page->drawerHost()->isOpen());
    }
};

QTEST_MAIN(TestLanguagePage)
#include "tst_languagepage.moc"
