// SPDX-License-Identifier: GPL-3.0-or-later
#include "AxoTestFiles.h"
#include "ImportScreenDriver.h"
#include "support/TestEnvironment.h"
#include "TestScreens.h"

#include "core/app/Global.h"
#include "core/common/SyncWait.h"
#include "core/importer/AxoImportService.h"
#include "core/intake/FileOpenChannel.h"
#include "core/l10n/S.h"
#include "core/store/ExamRepository.h"
#include "gui/importing/ExternalAxoFileService.h"
#include "gui/importing/ImportLocalPage.h"
#include "gui/navigation/Navigator.h"
#include "gui/navigation/NavigatorKey.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/DesktopDropTarget.h"
#include "gui/shell/Indexpage.h"
#include "gui/shell/MainPage.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/widgets/AlertDialog.h"

#include <QMimeData>
#include <QUrl>
#include <QtTest>

using namespace ImportScreens;

namespace {

ExternalAxoFileService &service()
{
    return ExternalAxoFileService::instance();
}

// The source paths of the import screens on the stack, bottom first.
QStringList openedPaths(const AppRoot &root)
{
    QStringList paths;
    for (QWidget *screen : root.navigator()->screens()) {
        // The cast skips home and splash screens as well as null entries. A page without a path is
        // listed as "(none)", so it still shows up in a comparison.
        if (auto *page = qobject_cast<ImportLocalPage *>(screen))
            paths.append(page->sourcePath().value_or(QStringLiteral("(none)")));
    }
    return paths;
}

// Paths that do not exist: each screen stays open on its failure dialog.
QString missing(const char *name)
{
    return QStringLiteral("/nonexistent/quizmere-test/") + QLatin1String(name);
}

} // namespace

class TestExternalAxoFileService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        S::load(QStringLiteral("en"));
    }

    void init()
    {
        // Runs before each data row too, so a queued or active path from one row cannot change the
        // result of the next.
        ExternalAxoFileService::reset();
        FileOpenChannel::instance().reset();
    }

    void cleanup()
    {
        // cleanup also runs after a failed check, when a test may have left paths queued or
        // active.
        ExternalAxoFileService::reset();
        FileOpenChannel::instance().reset();
    }

    void pathsFromOutsideOpenImportScreens_data()
    {
        QTest::addColumn<QStringList>("commandLine");      // at start, before the window
        QTest::addColumn<QStringList>("collected");        // handed over before the program is ready
        QTest::addColumn<QStringList>("delivered");        // handed over while it runs
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QStringList>("opened");           // import screens, bottom first
        QTest::addColumn<QStringList>("queued");

        const QString a = missing("a.axo");
        const QString b = missing("b.axo");
        QTest::newRow("upper-case extension trimmed, text file dropped")
            << QStringList{"  " + missing("Exam.AXO") + " ", missing("notes.txt")} << QStringList{} << QStringList{}
            << true << QStringList{missing("Exam.AXO")} << QStringList{};
        QTest::newRow("the same path twice waits for its screen")
            << QStringList{} << QStringList{} << QStringList{a, a} << true << QStringList{a} << QStringList{a};
        QTest::newRow("two paths at once both open, the second on top")
            << QStringList{} << QStringList{} << QStringList{a, b} << true << QStringList{a, b} << QStringList{};
        QTest::newRow("collected before ready, then the command line first")
            << QStringList{a} << QStringList{b, missing("c.pdf")} << QStringList{} << true << QStringList{a, b}
            << QStringList{};
        QTest::newRow("nobody logged in: everything waits for the login")
            << QStringList{a} << QStringList{b} << QStringList{missing("c.axo")} << false << QStringList{}
            << QStringList{a, b, missing("c.axo")};
        QTest::newRow("empty path ignored") << QStringList{} << QStringList{} << QStringList{QString()} << true
                                            << QStringList{} << QStringList{};
    }

    void pathsFromOutsideOpenImportScreens()
    {
        QFETCH(QStringList, commandLine);
        QFETCH(QStringList, collected);
        QFETCH(QStringList, delivered);
        QFETCH(bool, loggedIn);
        QFETCH(QStringList, opened);
        QFETCH(QStringList, queued);

        TestEnvironment env;
        Global::init();
        if (loggedIn)
            signIn();
        service().queueCommandLineArguments(commandLine);
        for (const QString &path : collected)
            FileOpenChannel::instance().deliver(path);

        AppRoot root(testScreens(), testScreens().mainPage(0, std::nullopt));
        root.show();
        service().initialize(rootNavigatorKey(), testScreens());
        for (const QString &path : delivered)
            FileOpenChannel::instance().deliver(path);

        QCOMPARE(openedPaths(root), opened);
        QCOMPARE(service().queue().paths(), queued);
        QCOMPARE(service().activePath(), opened.isEmpty() ? std::nullopt : std::optional<QString>(opened.last()));
    }

    // A file opened while nobody is logged in is imported once somebody is: the home screen
    // that the login leads to opens it.
    void aFileOpenedBeforeTheLoginOpensAfterIt()
    {
        TestEnvironment env;
        Global::init();
        const QString a = missing("a.axo");
        AppRoot root(testScreens(), testScreens().mainPage(0, std::nullopt));
        root.show();
        service().initialize(rootNavigatorKey(), testScreens());
        FileOpenChannel::instance().deliver(a);
        QCOMPARE(openedPaths(root), QStringList{});
        QCOMPARE(service().queue().paths(), QStringList{a});
        signIn();
        service()._tryOpenPending();
        QCOMPARE(openedPaths(root), QStringList{a});
        QCOMPARE(service().queue().paths(), QStringList{});
    }

    void theSamePathOpensAgainOnceItsScreenHasClosed()
    {
        TestEnvironment env;
        Global::init();
        signIn();
        AppRoot root(testScreens(), testScreens().mainPage(0, std::nullopt));
        root.show();
        service().initialize(rootNavigatorKey(), testScreens());
        const QString a = missing("a.axo");
        FileOpenChannel::instance().deliver(a);
        FileOpenChannel::instance().deliver(a);
        QCOMPARE(openedPaths(root), QStringList{a});

        AlertDialog *failed = waitForDialog(QStringLiteral("importFailedDialog"));
        QVERIFY(failed);
        press(failed, QStringLiteral("okButton"));
        // The first screen went home; the second one opens above that home screen.
        QTRY_COMPARE(stack(root), (QStringList{"MainPage", "MainPage", "ImportLocalPage"}));
        QCOMPARE(openedPaths(root), QStringList{a});
        QCOMPARE(service().queue().paths(), QStringList{});
        QCOMPARE(service().activePath(), a);

        QVERIFY((failed = waitForDialog(QStringLiteral("importFailedDialog"))));
        press(failed, QStringLiteral("okButton"));
        QTRY_VERIFY(!service().activePath().has_value());
    }

    void aPathWaitsUntilAScreenIsThere()
    {
        TestEnvironment env;
        Global::init();
        signIn();
        const QString a = missing("a.axo");
        service().queueCommandLineArguments({a});
        QCOMPARE(service().queue().paths(), QStringList{a}); // no navigator yet
        service()._tryOpenPending();
        QCOMPARE(service().queue().paths(), QStringList{a});
        AppRoot root(testScreens(), testScreens().mainPage(0, std::nullopt));
        root.show();
        service().initialize(rootNavigatorKey(), testScreens());
        QCOMPARE(openedPaths(root), QStringList{a});
    }

    void dropOpensOnlyTheFirstExamFile()
    {
        TestEnvironment env;
        Global::init();
        signIn();
        const QString exam = AxoTestFiles::write(env.path(QStringLiteral("in/exam.axo")),
                                                 AxoTestFiles::axoText(AxoTestFiles::examJson(QStringLiteral("EX-DROP"))));
        const QString other = AxoTestFiles::write(env.path(QStringLiteral("in/other.AXO")),
                                                  AxoTestFiles::axoText(AxoTestFiles::examJson(QStringLiteral("EX-OTHER"))));
        const QString text = AxoTestFiles::write(env.path(QStringLiteral("in/notes.txt")), "notes");
        AppRoot root(testScreens(), testScreens().mainPage(0, std::nullopt));
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        auto *home = qobject_cast<MainPage *>(root.navigator()->current());

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(text), QUrl::fromLocalFile(exam), QUrl::fromLocalFile(other)});
        const QPoint at = home->dropTarget()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(home->dropTarget(), &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(home->dropTarget(), &drop);

        QCOMPARE(openedPaths(root), QStringList{exam});
        QTRY_COMPARE_WITH_TIMEOUT(stack(root), (QStringList{"MainPage", "MainPage"}), 10000);
        const QList<ExamList> exams = SyncWait::wait(ExamRepository::instance().queryAllExams());
        QCOMPARE(exams.size(), 1);
        QCOMPARE(exams.first().exam_uniquecode.value_or(QString()), QStringLiteral("EX-DROP"));
    }

    // Two files at once: the lower import screen ends first and goes home in its own place, so
    // the upper one keeps its dialog and can still overwrite.
    void lowerImportScreenGoesHomeBelowTheUpperOne()
    {
        TestEnvironment env;
        Global::init();
        signIn();
        const QString exam = AxoTestFiles::write(env.path(QStringLiteral("in/exam.axo")),
                                                 AxoTestFiles::axoText(AxoTestFiles::examJson(QStringLiteral("EX-TWO"))));
        AxoImportService importer;
        QVERIFY(!SyncWait::wait(importer.importAxoFileDetailed(exam, [](const AxoImportProgress &) {})).failed());
        const QString renamed = AxoTestFiles::write(
            env.path(QStringLiteral("in/exam-again.axo")),
            AxoTestFiles::axoText(AxoTestFiles::examJson(QStringLiteral("EX-TWO"), {}, QStringLiteral("Renamed"))));

        AppRoot root(testScreens(), testScreens().mainPage(0, std::nullopt));
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        service().initialize(rootNavigatorKey(), testScreens());
        FileOpenChannel::instance().deliver(missing("a.axo"));
        FileOpenChannel::instance().deliver(renamed);
        QCOMPARE(openedPaths(root), (QStringList{missing("a.axo"), renamed}));
        AlertDialog *failed = waitForDialog(QStringLiteral("importFailedDialog"));
        AlertDialog *duplicate = waitForDialog(QStringLiteral("duplicateExamDialog"));
        QVERIFY(failed);
        QVERIFY(duplicate);

        press(failed, QStringLiteral("okButton"));
        QTRY_COMPARE(stack(root), (QStringList{"MainPage", "MainPage", "ImportLocalPage"}));
        QCOMPARE(openedPaths(root), QStringList{renamed});
        QCOMPARE(visibleDialog(QStringLiteral("duplicateExamDialog")), duplicate);
        QVERIFY(root.navigator()->current()->isVisible());

        press(duplicate, QStringLiteral("overwriteButton"));
        QTRY_COMPARE_WITH_TIMEOUT(stack(root), (QStringList{"MainPage", "MainPage", "MainPage"}), 10000);
        const QList<ExamList> exams = SyncWait::wait(ExamRepository::instance().queryAllExams());
        QCOMPARE(exams.size(), 1);
        QCOMPARE(exams.first().exam_title.value_or(QString()), QStringLiteral("Renamed"));
    }

    // An exam opened from the file manager at start is shown above the splash screen; when the
    // splash moves on it takes its own place, so the import screen and its dialog stay.
    void fileOpenedAtStartOutlivesTheSplash()
    {
        TestEnvironment env;
        Global::init();
        signIn();
        const QString exam = AxoTestFiles::write(env.path(QStringLiteral("in/exam.axo")),
                                                 AxoTestFiles::axoText(AxoTestFiles::examJson(QStringLiteral("EX-SPLASH"))));
        AxoImportService importer;
        QVERIFY(!SyncWait::wait(importer.importAxoFileDetailed(exam, [](const AxoImportProgress &) {})).failed());

        service().queueCommandLineArguments({exam});
        AppRoot root(testScreens()); // the splash screen first
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        service().initialize(rootNavigatorKey(), testScreens());
        QCOMPARE(stack(root), (QStringList{"Indexpage", "ImportLocalPage"}));
        AlertDialog *duplicate = waitForDialog(QStringLiteral("duplicateExamDialog"));
        QVERIFY(duplicate);

        QTRY_COMPARE_WITH_TIMEOUT(stack(root), (QStringList{"MainPage", "ImportLocalPage"}), Indexpage::checkDelayMs + 2000);
        QCOMPARE(visibleDialog(QStringLiteral("duplicateExamDialog")), duplicate);
        QVERIFY(root.navigator()->current()->isVisible());
        QVERIFY(!root.navigator()->screens().first()->isVisible());

        press(duplicate, QStringLiteral("cancelButton"));
        QTRY_COMPARE(stack(root), (QStringList{"MainPage", "MainPage"}));
        QTRY_VERIFY(!service().activePath().has_value());
    }
};

QTEST_MAIN(TestExternalAxoFileService)
#include "tst_externalaxofileservice.moc"
