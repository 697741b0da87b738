#include "core/app/Global.h"
#include "core/l10n/S.h"
#include "gui/accounts/AccountTextField.h"
#include "gui/accounts/BusyIndicator.h"
#include "gui/accounts/ChangePWdStep1.h"
#include "gui/accounts/ChangePWdStep2.h"
#include "gui/accounts/Loginpage.h"
#include "gui/accounts/MemberCenter.h"
#include "gui/accounts/RegisterPage.h"
#include "gui/language/Language.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/AppTheme.h"
#include "gui/shell/DesktopDropTarget.h"
#include "gui/shell/DrawerHost.h"
#include "gui/shell/MainPage.h"
#include "gui/shell/Navigator.h"
#include "gui/shell/PlaceholderPage.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/widgets/LoadingWidget.h"
#include "gui/widgets/Toast.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

namespace {

// One picture of the tour: the screen to show as the window's first screen, and what to do
// once it is shown (open the drawer, start a toast, ...).
struct TourStop
{
    QString name;
    std::function<QWidget *()> screen;
    std::function<void(AppRoot &)> prepare = [](AppRoot &) {};
};

template<typename Screen>
Screen *top(AppRoot &root)
{
    return qobject_cast<Screen *>(root.navigator()->current());
}

QWidget *pageHolding(QWidget *content)
{
    auto *page = new PlaceholderPage(QStringLiteral("Holder"), S::current().appTitle());
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    delete layout->takeAt(1)->widget();
    layout->addWidget(content, 1);
    return page;
}

// Every screen built so far; a new screen is one more line here.
QList<TourStop> tourStops()
{
    return {
        {"splash", [] { return ScreenFactory::indexpage(); }},
        {"home", [] { return ScreenFactory::mainPage(0, std::nullopt); }},
        {"home-history-tab", [] { return ScreenFactory::mainPage(2, QStringLiteral("EX-1")); }},
        {"home-drawer", [] { return ScreenFactory::mainPage(0, std::nullopt); },
         [](AppRoot &root) { top<MainPage>(root)->drawerHost()->open(); }},
        {"home-drop-veil", [] { return ScreenFactory::mainPage(0, std::nullopt); },
         [](AppRoot &root) {
             QMimeData data;
             data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/exam.axo"))});
             QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(top<MainPage>(root)->dropTarget(), &enter);
         }},
        {"home-toast", [] { return ScreenFactory::mainPage(0, std::nullopt); },
         [](AppRoot &root) { Toast::toast(root.navigator()->current(), S::current().marked()); }},
        {"language", [] { return ScreenFactory::language(); }},
        {"loading", [] { return pageHolding(new LoadingWidget); }},
        {"login", [] { return ScreenFactory::loginpage(); }},
        {"login-errors", [] { return ScreenFactory::loginpage(); },
         [](AppRoot &root) {
             auto *page = top<Loginpage>(root);
             page->emailField()->validate();
             page->passwordField()->validate();
         }},
        {"login-busy", [] { return ScreenFactory::loginpage(); },
         [](AppRoot &root) { top<Loginpage>(root)->busyIndicator()->begin(); }},
        {"register", [] { return new RegisterPage; }},
        {"register-errors", [] { return new RegisterPage; },
         [](AppRoot &root) {
             auto *page = top<RegisterPage>(root);
             page->emailField()->validate();
             page->passwordField()->validate();
             page->confirmField()->validate();
         }},
        {"change-password-step1", [] { return new ChangePWdStep1; }},
        {"change-password-step2", [] { return new ChangePWdStep2; }},
        {"member-center", [] { return ScreenFactory::memberCenter(); }},
    };
}

} // namespace

class TestScreenshotTour : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        AppTheme::apply(*qApp);
    }

    void render_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("stop");
        const QList<TourStop> stops = tourStops();
        for (const QString &locale : {QStringLiteral("en"), QStringLiteral("zh_CN")}) {
            for (int i = 0; i < stops.size(); ++i)
                QTest::newRow(qPrintable(locale + QLatin1Char('/') + stops.at(i).name)) << locale << i;
        }
    }

    void render()
    {
        QFETCH(QString, locale);
        QFETCH(int, stop);
        TestEnvironment env;
        Global::init();
        Global::user.login = QStringLiteral("candidate@example.com");
        Global::user.email = QStringLiteral("candidate@example.com");
        Global::user.name = QStringLiteral("Alex Candidate");
        Global::user.lastLogin = Timestamp::now();
        S::load(locale);

        const TourStop tour = tourStops().at(stop);
        AppRoot root(tour.screen());
        root.resize(1280, 800);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QTest::mouseMove(&root, QPoint(640, 790)); // no hover highlight in the pictures
        tour.prepare(root);
        QTest::qWait(300); // fades and the first frames

        const QString directory = QStringLiteral(QUIZMERE_BINARY_DIR "/screenshots/") + locale;
        QVERIFY(QDir().mkpath(directory));
        const QImage picture = root.grab().toImage();
        QCOMPARE(picture.size() / picture.devicePixelRatio(), QSize(1280, 800));
        QVERIFY(picture.save(directory + QLatin1Char('/') + tour.name + QStringLiteral(".png")));
        QTRY_VERIFY_WITH_TIMEOUT(Toast::entry() == nullptr, 3000);
    }
};

QTEST_MAIN(TestScreenshotTour)
#include "tst_screenshottour.moc"
