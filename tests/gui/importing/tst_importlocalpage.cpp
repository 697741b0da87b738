// SPDX-License-Identifier: GPL-3.0-or-later
#include "AxoTestFiles.h"
#include "ImportScreenDriver.h"
#include "ImportTestServer.h"
#include "support/AccessibilityCheck.h"
#include "support/TestEnvironment.h"
#include "TestScreens.h"

#include "core/app/Global.h"
#include "core/common/SyncWait.h"
#include "core/importer/AxoImportService.h"
#include "core/l10n/S.h"
#include "core/store/ExamRepository.h"
#include "core/store/FileHelper.h"
#include "gui/importing/ImportLocalPage.h"
#include "gui/navigation/Navigator.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/MainPage.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/widgets/AlertDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QtTest>

#include <unistd.h>

using namespace ImportScreens;
using Stage = ImportLocalPage::_ImportStage;

namespace {

// One test's world: its data directory, the bundled server for the images, a signed-in user
// and the home screen in a shown window.
struct World
{
    // Members are destroyed in reverse order, so the window goes first, then the server, and last
    // the data directory that the server was built on.
    TestEnvironment env;
    ImportTestServer server{env};
    std::unique_ptr<AppRoot> root;

    World()
    {
        Global::init();
        signIn();
        root = std::make_unique<AppRoot>(testScreens(), testScreens().mainPage(0, std::nullopt));
        root->resize(1000, 700);
        root->show();
        QVERIFY(QTest::qWaitForWindowExposed(root.get()));
    }

    // An exam file with these images named, of which those in `served` are on the server.
    QString examFile(const QString &uniqueCode, int images, int missing = 0, const QString &name = {})
    {
        QStringList names;
        for (int i = 1; i <= images; ++i) {
            names.append(QStringLiteral("q%1.jpg").arg(i));
            // The first `missing` images are named in the exam but not put on the server. With 15
            // images and 2 missing, q3.jpg to q15.jpg can be downloaded while q1.jpg and q2.jpg
            // cannot.
            if (i > missing)
                server.putImage(uniqueCode, names.last(), AxoTestFiles::picture(i));
        }
        // Without an explicit name the file is called after its unique code, for example EX-4.axo.
        return AxoTestFiles::write(env.path(QStringLiteral("in/") + (name.isEmpty() ? uniqueCode + QStringLiteral(".axo") : name)),
                                   AxoTestFiles::axoText(AxoTestFiles::examJson(uniqueCode, names)));
    }

    ImportLocalPage *open(const std::optional<QString> &path)
    {
        root->navigator()->push(testScreens().importLocalPage(path));
        return importPage(*root);
    }

    void waitHome() const
    {
        // A finished import replaces its screen with a new home screen above the first, hence two
        // entries. On a timeout this returns from the helper only, and the calling test goes on.
        QTRY_COMPARE_WITH_TIMEOUT(stack(*root), (QStringList{"MainPage", "MainPage"}), 15000);
    }
};

QList<ExamList> storedExams()
{
    return SyncWait::wait(ExamRepository::instance().queryAllExams());
}

QStringList filesIn(const QString &directory)
{
    // Sorted by name so results can be compared with literal lists; a directory that does not
    // exist gives an empty list.
    return QDir(directory).entryList(QDir::Files, QDir::Name);
}

void importDirectly(const QString &path)
{
    // Imports without a screen. Tests call this first so that opening the same file in a screen
    // afterwards meets an exam that is already stored.
    AxoImportService service;
    const AxoImportResult result = SyncWait::wait(service.importAxoFileDetailed(path, [](const AxoImportProgress &) {}));
    QVERIFY(!result.failed());
}

} // namespace

// Runs the import screen from opening to its return home, against a local image server and a real
// store. A test builds a World, writes an exam file, opens it, and then reads both the recorder
// and the dialogs; afterwards it checks the store, the files and the request counts, so that what
// was shown is compared with what was done. The import advances through the event loop, which is
// why results are awaited before they are compared.
class TestImportLocalPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Dialog titles, messages and button texts are compared with English literals below.
        S::load(QStringLiteral("en"));
    }

    void wholeImportShowsTheStagesAndCountsImages()
    {
        World world;
        const QString path = world.examFile(QStringLiteral("EX-4"), 4);
        ImportLocalPage *page = world.open(path);
        // Attached before the event loop runs again, so the very first report is still caught.
        ImportScreenRecorder recorder(page);
        world.waitHome();

        // The exam is new, so the overwriting stage must not appear.
        QCOMPARE(recorder.stages(), (QList<Stage>{Stage::preparing, Stage::parsingExam, Stage::copyingFile,
                                                  Stage::downloadingImages, Stage::finishing}));
        // Four images give five counts, because the total is shown as "0 / 4" before the first one
        // is done.
        QCOMPARE(recorder.counts(), (QStringList{"0 / 4", "1 / 4", "2 / 4", "3 / 4", "4 / 4"}));
        const QList<ImportScreenRecorder::Shown> shownStates = recorder.shown();
        for (int i = 0; i < shownStates.size(); ++i) {
            const ImportScreenRecorder::Shown &shown = shownStates.at(i);
            const QString at = QString::number(i) + QLatin1Char(' ') + stageName(shown.stage);
            // Each snapshot's text must belong to its own stage, so the two can never be seen out
            // of step.
            QCOMPARE(shown.status, ImportLocalPage::statusTextOf(shown.stage));
            // The bar has a value only while images download, and then it is completed / total.
            QCOMPARE(shown.determinate, shown.stage == Stage::downloadingImages);
            if (shown.determinate) {
                QCOMPARE(shown.maximum, 4);
                // Ties the bar to the label: a value of 2 must come with the text "2 / 4".
                QCOMPARE(QStringLiteral("%1 / 4").arg(shown.value), shown.count);
            } else {
                QVERIFY2(shown.count.isEmpty(), qPrintable(at));
            }
            // The first report has no file name yet.
            QCOMPARE(shown.fileName, i == 0 ? QString() : QStringLiteral("EX-4.axo"));
        }
        // With a path given, the prompt to select a file must not be painted, not even for a
        // moment before the first stage.
        QVERIFY(!recorder.paintedStatusTexts().contains(S::current().please_select_a_axo_file()));

        const QList<ExamList> exams = storedExams();
        QCOMPARE(exams.size(), 1);
        QCOMPARE(exams.first().exam_uniquecode.value_or(QString()), QStringLiteral("EX-4"));
        QCOMPARE(filesIn(QDir(FileHelper::AxoImgsFilePath()).filePath(QStringLiteral("EX-4"))),
                 (QStringList{"q1.jpg", "q2.jpg", "q3.jpg", "q4.jpg"}));
        QVERIFY(visibleDialogs().isEmpty());
    }

    void withoutPathTheFileDialogAsks_data()
    {
        // Both answers lead home; they differ in whether an exam is stored.
        QTest::addColumn<bool>("choose");
        QTest::newRow("file chosen") << true;
        QTest::newRow("dialog cancelled") << false;
    }

    void withoutPathTheFileDialogAsks()
    {
        QFETCH(bool, choose);
        World world;
        const QString path = world.examFile(QStringLiteral("EX-PICK"), 0);
        ImportLocalPage *page = world.open(std::nullopt);
        QFileDialog *dialog = nullptr;
        // The dialog appears only after the page is open, so the lookup is repeated until it
        // exists and is visible.
        QTRY_VERIFY((dialog = page->findChild<QFileDialog *>(QStringLiteral("axoFileDialog"))) && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Please select an axo file"));
        QCOMPARE(dialog->nameFilters().join(u';'), QStringLiteral("axo (*.axo)"));
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(page->_statusText(), QStringLiteral("Please select an axo file"));
        if (choose) {
            // Typed into the name field and confirmed with Enter.
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
        } else {
            // Cancelling must leave the screen without a failure dialog and without storing
            // anything.
            dialog->reject();
        }
        world.waitHome();
        QCOMPARE(storedExams().size(), choose ? 1 : 0);
        QVERIFY(visibleDialogs().isEmpty());
    }

    void flowRunsOnceHoweverOftenTheScreenIsDrawn()
    {
        World world;
        const QString path = world.examFile(QStringLiteral("EX-ONCE"), 0);
        // Makes the import stop at the duplicate dialog, which keeps the screen open while it is
        // redrawn below.
        importDirectly(path);
        ImportLocalPage *page = world.open(path);
        ImportScreenRecorder recorder(page);
        QVERIFY(waitForDialog(QStringLiteral("duplicateExamDialog")));
        for (int i = 0; i < 5; ++i) {
            // Repaints, then hides and shows the window to produce fresh paint and show events.
            // The wait lets anything queued by them run, such as a second start of the import.
            page->repaint();
            world.root->hide();
            world.root->show();
            QTest::qWait(20);
        }
        // A second run would show up either as another dialog or as another preparing report, so
        // both are counted.
        QCOMPARE(visibleDialogs().size(), 1);
        int firstReports = 0;
        for (const ImportScreenRecorder::Shown &shown : recorder.shown())
            firstReports += shown.stage == Stage::preparing ? 1 : 0;
        QCOMPARE(firstReports, 1);
        QVERIFY(page->started());
    }

    void duplicateExamAsksBeforeOverwriting_data()
    {
        QTest::addColumn<QString>("answer"); // a button, or "escape"
        QTest::newRow("overwrite") << "overwriteButton";
        QTest::newRow("cancel") << "cancelButton";
        QTest::newRow("closed without an answer") << "escape";
    }

    void duplicateExamAsksBeforeOverwriting()
    {
        QFETCH(QString, answer);
        World world;
        const QString path = world.examFile(QStringLiteral("EX-DUP"), 3);
        importDirectly(path);
        // value(0) gives a default exam if the store is empty, so a failed first import does not
        // crash here.
        const ExamList before = storedExams().value(0);
        // The server's count runs on through the test, so this is the base for the later
        // comparisons.
        const int imageRequests = world.server.requestsFor(QStringLiteral("/images/EX-DUP/"));
        QCOMPARE(imageRequests, 3);

        ImportLocalPage *page = world.open(path);
        ImportScreenRecorder recorder(page);
        AlertDialog *dialog = waitForDialog(QStringLiteral("duplicateExamDialog"));
        QVERIFY(dialog);
        QCOMPARE(dialogTitle(dialog), QStringLiteral("Exam already exists"));
        QCOMPARE(dialogText(dialog),
                 QStringLiteral("This exam already exists. Do you want to overwrite it and re-download all images?"));
        QCOMPARE(dialogButtons(dialog), (QStringList{"cancelButton=Cancel", "overwriteButton=Overwrite"}));
        QVERIFY(dialog->isModal());
        QVERIFY_ACCESSIBLE_NAMES(page);
        QVERIFY_ACCESSIBLE_NAMES(dialog);
        QTest::qWait(QApplication::doubleClickInterval()); // a later click is no double click
        // Closing the dialog with Escape has to act like Cancel: home again, with nothing changed.
        if (answer == QLatin1String("escape"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            press(dialog, answer);
        world.waitHome();

        const QList<ExamList> exams = storedExams();
        QCOMPARE(exams.size(), 1);
        if (answer == QLatin1String("overwriteButton")) {
            // Three requests from the first import plus three from the overwrite; images already
            // on disk are not reused.
            QCOMPARE(world.server.requestsFor(QStringLiteral("/images/EX-DUP/")), 6); // all downloaded again
            // Not strictly later, because two quick imports can carry the same time.
            QVERIFY(*exams.first().exam_import_date >= *before.exam_import_date);
            // The recorder holds the stage from the change signal, while the painted texts show
            // what reached the screen, so the stage may be in one list and its text not in the
            // other.
            QVERIFY(!recorder.paintedStatusTexts().contains(QStringLiteral("Overwriting exam...")));
            QVERIFY(recorder.stages().contains(Stage::overwriting)); // set, but replaced before any paint
            QCOMPARE(recorder.counts().last(), QStringLiteral("3 / 3"));
        } else {
            // No new requests and the same import date show that the stored exam was left alone.
            QCOMPARE(world.server.requestsFor(QStringLiteral("/images/EX-DUP/")), imageRequests);
            QCOMPARE(exams.first().exam_import_date, before.exam_import_date);
            QVERIFY(!recorder.stages().contains(Stage::overwriting));
        }
        QVERIFY(visibleDialogs().isEmpty());
    }

    void failuresEndInTheFailureDialog_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString general = QStringLiteral("The exam file could not be imported. Please check the file and try again.");
        // The file has a unique code made of spaces, which counts as missing. This case alone has
        // its own message; the other rows share the general one.
        QTest::newRow("missing unique code")
            << "no code" << "The exam file is missing a unique ID and cannot be imported.";
        QTest::newRow("not an exam file") << "garbage" << general;
        QTest::newRow("json that is no exam") << "array" << general;
        QTest::newRow("path that does not exist") << "missing" << general;
        QTest::newRow("a directory") << "directory" << general;
        QTest::newRow("unreadable file") << "unreadable" << general;
    }

    void failuresEndInTheFailureDialog()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        World world;
        // Nothing is written here yet, so the "missing" kind, which matches none of the branches,
        // opens a path that does not exist.
        QString path = world.env.path(QStringLiteral("in/bad.axo"));
        if (kind == QLatin1String("no code"))
            AxoTestFiles::write(path, AxoTestFiles::axoText(AxoTestFiles::examJson(QStringLiteral("   "))));
        else if (kind == QLatin1String("garbage"))
            AxoTestFiles::write(path, "this is not an exam file");
        else if (kind == QLatin1String("array"))
            AxoTestFiles::write(path, AxoTestFiles::axoText("[1, 2, 3]"));
        else if (kind == QLatin1String("directory"))
            QVERIFY(QDir().mkpath(path));
        else if (kind == QLatin1String("unreadable")) {
            // Root can read a file whatever its permission bits say, so the failure could not be
            // produced.
            if (::geteuid() == 0)
                QSKIP("root reads every file");
            AxoTestFiles::write(path, AxoTestFiles::axoText(AxoTestFiles::examJson(QStringLiteral("EX-LOCKED"))));
            // Leaves the owner write permission only, so the content is a valid exam that cannot
            // be opened for reading.
            QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        }

        world.open(path);
        AlertDialog *dialog = waitForDialog(QStringLiteral("importFailedDialog"));
        QVERIFY(dialog);
        QCOMPARE(dialogTitle(dialog), QStringLiteral("Import failed"));
        QCOMPARE(dialogText(dialog), message);
        QCOMPARE(dialogButtons(dialog), QStringList{"okButton=OK"});
        // The import screen stays beneath its dialog and goes home only after the answer.
        QCOMPARE(stack(*world.root), (QStringList{"MainPage", "ImportLocalPage"}));
        press(dialog, QStringLiteral("okButton"));
        world.waitHome();

        // Nothing half-imported.
        QVERIFY(storedExams().isEmpty());
        // Neither a copied exam file nor an image folder may be left behind by the failed import.
        QCOMPARE(filesIn(FileHelper::AxoFilePath()), QStringList{});
        QCOMPARE(QDir(FileHelper::AxoImgsFilePath()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{});
    }

    void missingImagesAreReportedAndTheExamStays()
    {
        World world;
        // Fifteen images are named and the first two are not on the server.
        const QString path = world.examFile(QStringLiteral("EX-15"), 15, 2);
        ImportLocalPage *page = world.open(path);
        ImportScreenRecorder recorder(page);
        AlertDialog *dialog = waitForDialog(QStringLiteral("missingImagesDialog"));
        QVERIFY(dialog);
        QCOMPARE(dialogTitle(dialog), QStringLiteral("Some images failed to download"));
        // The last line counts the missing images out of the total: 2 of 15.
        QCOMPARE(dialogText(dialog), QStringLiteral("The exam was imported, but some images may be missing.\n2 / 15"));
        QCOMPARE(dialogButtons(dialog), QStringList{"okButton=OK"});
        // The count still reaches the total, because a failed image counts as completed too.
        QCOMPARE(recorder.counts().last(), QStringLiteral("15 / 15"));
        press(dialog, QStringLiteral("okButton"));
        world.waitHome();
        QCOMPARE(storedExams().size(), 1);
        QCOMPARE(storedExams().first().exam_uniquecode.value_or(QString()), QStringLiteral("EX-15"));
    }

    void closedMidDownloadTheImportRunsToItsEndWithoutDialogs()
    {
        World world;
        const QString path = world.examFile(QStringLiteral("EX-CLOSE"), 12, 1); // one missing: a dialog if shown
        ImportLocalPage *page = world.open(path);
        // Turns null when the page is deleted, which the raw pointer could not show.
        QPointer<ImportLocalPage> watched(page);
        auto *back = page->findChild<QToolButton *>(QStringLiteral("backButton"));
        // Presses Back once 4 of 12 images are done. The click is queued so that the page is not
        // closed in the middle of its own signal, and the button as context ends the connection
        // with it.
        QObject::connect(page, &ImportLocalPage::displayChanged, back, [page, back] {
            if (page->displayedStage() == Stage::downloadingImages && page->completedCount() == 4)
                QMetaObject::invokeMethod(back, &QToolButton::click, Qt::QueuedConnection);
        });
        QTRY_VERIFY_WITH_TIMEOUT(watched.isNull(), 10000);
        // Back removes the import screen without putting a new home screen in its place.
        QCOMPARE(stack(*world.root), QStringList{"MainPage"});
        // The downloads go on to the last image.
        QTRY_COMPARE_WITH_TIMEOUT(world.server.requestsFor(QStringLiteral("/images/EX-CLOSE/")), 12, 10000);
        // Twelve images were requested but one is not on the server, so eleven files arrive.
        QTRY_COMPARE(filesIn(QDir(FileHelper::AxoImgsFilePath()).filePath(QStringLiteral("EX-CLOSE"))).size(), 11);
        // A dialog that must not come cannot be waited for, so this gives a late one time to
        // appear before the checks.
        QTest::qWait(300);
        QCOMPARE(storedExams().size(), 1);
        QVERIFY(visibleDialogs().isEmpty());
        QCOMPARE(stack(*world.root), QStringList{"MainPage"});
    }
};

QTEST_MAIN(TestImportLocalPage)
#include "tst_importlocalpage.moc"
