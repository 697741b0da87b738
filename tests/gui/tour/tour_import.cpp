// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/AppSettings.h"
#include "core/common/SyncWait.h"
#include "core/exam/AesEcbCipher.h"
#include "core/exam/StrictBase64.h"
#include "core/importer/AxoImportService.h"
#include "gui/importing/ImportLocalPage.h"
#include "gui/navigation/Navigator.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/widgets/AlertDialog.h"
#include "TestScreens.h"

#include "TourStop.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QtTest>

#include <QCoroTimer>

#include <chrono>

namespace {

const QString examName = QStringLiteral("AZ-104 Microsoft Azure Administrator.axo");

// Writes an exam file below the tour's data directory and gives its path.
QString examFile(const QString &uniqueCode, const QStringList &images = {}, const QString &name = examName)
{
    // With no images the array stays empty; q1.jpg and q2.jpg become two quoted strings with a
    // comma between. Values go in unescaped, so they must not contain quotes or backslashes.
    QString json = QStringLiteral(R"({"ExamTitle":"Microsoft Azure Administrator","ExamCode":"AZ-104","ExamVersion":"1.0",)"
                                  R"("UniqueCode":"%1","Questions":[{"ID":1,"QuestionType":0,"Ask":"First?"}],"ExamImgs":[%2]})")
                       .arg(uniqueCode, images.isEmpty() ? QString() : QLatin1Char('"') + images.join(QStringLiteral("\",\"")) + QLatin1Char('"'));
    // Encrypted with the exam key of the settings in use and then turned into Base64 text.
    const QByteArray axo =
        StrictBase64::encode(AesEcbCipher(AppSettings::current().examKey.toUtf8()).encryptBytes(json.toUtf8())).toUtf8();
    // The parent step puts the folder beside the data directory: data in /tmp/tour/data gives
    // /tmp/tour/exams.
    const QString directory = qEnvironmentVariable("QUIZMERE_DATA_DIR") + QStringLiteral("/../exams");
    QDir().mkpath(directory);
    const QString path = QDir(directory).filePath(name);
    QFile file(path);
    // Stops using the default name share one path, so each call replaces the previous stop's file.
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(axo);
    return path;
}

// The import screen held at "Parsing exam file" for its picture.
QPointer<QWidget> heldScreen;

// A decoder that finishes (with nothing) only once the held screen is gone, so that no import
// is left waiting when the tour ends.
QCoro::Task<QString> decodesOnceTheScreenIsGone(QString)
{
    // The pointer clears itself when the screen is destroyed. Sleeping through co_await gives
    // control back to the event loop, so the window keeps painting meanwhile.
    while (heldScreen)
        co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    co_return QString();
}

QWidget *heldImportScreen()
{
    AxoImportCollaborators collaborators;
    // Replacing the decoder alone leaves the rest of the import real, so the page reaches its
    // parsing stage by itself and stays there.
    collaborators.decodeAxo = &decodesOnceTheScreenIsGone;
    auto *screen = new ImportLocalPage(testScreens(), examFile(QStringLiteral("AZ-104")), AxoImportService(collaborators));
    // The decoder's loop ends at once while this is null, so it must be set before the decoder
    // first runs.
    heldScreen = screen;
    return screen;
}

void waitUntilParsing(AppRoot &root)
{
    // Gives up after five seconds and ignores the result, so a slow import does not stop the tour.
    auto *page = top<ImportLocalPage>(root);
    (void)QTest::qWaitFor([page] { return page->displayedStage() == ImportLocalPage::_ImportStage::parsingExam; }, 5000);
}

// The picture is taken of the window alone: the dialog is put into the screen, centred, above
// a dimming layer.
void showDialogInside(AppRoot &root, const QString &objectName)
{
    AlertDialog *dialog = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            // The dialog opens as a window of its own, so it is looked for among the top-level
            // widgets and not below the root.
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == objectName && widget->isVisible())
                    dialog = qobject_cast<AlertDialog *>(widget);
            }
            return dialog != nullptr;
        },
        10000);
    // After ten seconds without the dialog the screen is left as it is.
    if (!dialog)
        return;
    QWidget *screen = root.navigator()->current();
    // Made a child of the screen before the dialog is, and the dialog is raised at the end, so the
    // layer dims the screen but not the dialog.
    auto *barrier = new QWidget(screen);
    barrier->setAttribute(Qt::WA_StyledBackground);
    barrier->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 138);"));
    barrier->setGeometry(screen->rect());
    barrier->show();
    // Read before the dialog stops being a window. The larger value counts on each side: a hint of
    // 400 x 200 and a size of 380 x 240 give 400 x 240.
    const QSize size = dialog->sizeHint().expandedTo(dialog->size());
    // Changing the parent hides a widget, hence the second show() below.
    dialog->setParent(screen, Qt::Widget);
    dialog->setAttribute(Qt::WA_StyledBackground);
    dialog->resize(size);
    // A dialog 400 wide on a screen 900 wide starts at x 250.
    dialog->move((screen->width() - size.width()) / 2, (screen->height() - size.height()) / 2);
    dialog->show();
    dialog->raise();
}

QWidget *importOf(const QString &path)
{
    return testScreens().importLocalPage(path);
}

QList<TourStop> tourStops()
{
    return {
        {"import-preparing", heldImportScreen,
         [](AppRoot &root) {
             // The import is then held in the decoder, so the progress put in by hand is not
             // overtaken by the import's own.
             waitUntilParsing(root);
             top<ImportLocalPage>(root)->_applyProgress(AxoImportProgress(AxoImportStage::preparing, 0, 0, std::nullopt));
         }},
        {"import-parsing", heldImportScreen, waitUntilParsing},
        {"import-downloading", heldImportScreen,
         [](AppRoot &root) {
             waitUntilParsing(root);
             top<ImportLocalPage>(root)->_applyProgress(
                 AxoImportProgress(AxoImportStage::downloadingImages, 4, 12, examName));
         }},
        {"import-duplicate-dialog",
         [] {
             const QString path = examFile(QStringLiteral("AZ-104"));
             AxoImportService service;
             // The first import must be finished before the screen starts a second one of the same
             // file, or there would be no duplicate to ask about.
             SyncWait::wait(service.importAxoFileDetailed(path, [](const AxoImportProgress &) {}));
             return importOf(path);
         },
         [](AppRoot &root) { showDialogInside(root, QStringLiteral("duplicateExamDialog")); }},
        {"import-failed-dialog",
         [] { return importOf(QDir::tempPath() + QStringLiteral("/quizmere-tour-missing/exam.axo")); },
         [](AppRoot &root) { showDialogInside(root, QStringLiteral("importFailedDialog")); }},
        {"import-missing-unique-code-dialog", [] { return importOf(examFile(QStringLiteral("  "))); },
         [](AppRoot &root) { showDialogInside(root, QStringLiteral("importFailedDialog")); }},
        {"import-missing-images-dialog",
         [] {
             // Nobody listens on this port: every image fails at once.
             qputenv("QUIZMERE_IMAGE_URL", "http://127.0.0.1:9/images/");
             // The settings are read again so that the changed variable takes effect before the
             // page starts importing.
             AppSettings::reload();
             return importOf(examFile(QStringLiteral("AZ-104-IMG"), {"q1.jpg", "q2.jpg", "q3.jpg"}));
         },
         [](AppRoot &root) {
             showDialogInside(root, QStringLiteral("missingImagesDialog"));
             // Undone once the dialog is up and the downloads have had their failures, so that
             // later stops get the usual address. This stop's prepare step must therefore run
             // whenever its screen was built.
             qunsetenv("QUIZMERE_IMAGE_URL");
             AppSettings::reload();
         }},
    };
}

} // namespace

QUIZMERE_TOUR_STOPS(tourStops)
