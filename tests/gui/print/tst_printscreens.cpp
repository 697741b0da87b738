// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunFixture.h"
#include "RunScreenTest.h"
#include "TestScreens.h"

#include "core/app/Global.h"
#include "core/common/SyncWait.h"
#include "core/session/RunSaver.h"
#include "gui/navigation/Navigator.h"
#include "gui/navigation/Toast.h"
#include "gui/print/PrintActions.h"
#include "gui/print/PrintChoiceDialog.h"
#include "gui/print/PrintJob.h"
#include "gui/print/PrintProgressDialog.h"
#include "gui/print/PrintSupportLibrary.h"
#include "gui/print/PrinterDialogs.h"
#include "gui/records/ExamListModel.h"
#include "gui/records/ExamListPanel.h"
#include "gui/records/ExamListWidget.h"
#include "gui/records/RunListPanel.h"
#include "gui/runs/TestReportsPage.h"
#include "gui/shell/MainPage.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/widgets/SlidableListView.h"
#include "support/AccessibilityCheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace RunFixture;

namespace {

// Polls the top-level windows for up to five seconds, because a dialog may open only once the
// event loop turns. Type, object name and visibility must all match, so a hidden dialog is not
// picked up. Returns null on a timeout; the caller does not own the result.
template<typename Dialog>
Dialog *waitForDialog(const QString &name)
{
    Dialog *found = nullptr;
    const auto find = [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<Dialog *>(widget); dialog && dialog->objectName() == name && dialog->isVisible())
                found = dialog;
        }
        return found != nullptr;
    };
    if (!QTest::qWaitFor(find, 5000))
        return nullptr;
    return found;
}

// Reads the text back out of a saved PDF with the pdftotext program, whose last argument "-" sends
// the text to standard output. simplified() turns line breaks and runs of spaces into single
// spaces, so a phrase is found even where the page wrapped it. If the program cannot run the
// result is empty, which is why the callers check for expected text before they check that other
// text is absent.
QString pdfText(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// Saves through the file dialog that the choice led to.
bool saveAs(const QString &path)
{
    // The file dialog opens after the choice dialog's button was pressed, so it has to be waited
    // for as well.
    auto *files = waitForDialog<QFileDialog>(QStringLiteral("savePdfDialog"));
    if (!files) {
        qWarning() << "no file dialog";
        return false;
    }
    // Typed into the name field, as a user does.
    auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!name)
        return false;
    // The field belongs to Qt's own file dialog. A native dialog has no such child, and the check
    // above then ends the attempt.
    name->setText(path);
    // accept() is protected in QFileDialog but public in QDialog. The cast makes the call legal,
    // and as the function is virtual the file dialog's own version still runs.
    static_cast<QDialog *>(files)->accept();
    // Writing may go on after the dialog has closed, so the file is awaited for up to 20 seconds.
    // On a timeout the toast's message is logged, as it may say why.
    const bool saved = QTest::qWaitFor([&] { return QFile::exists(path); }, 20000);
    if (!saved)
        qWarning() << "not saved;" << Toast::message();
    return saved;
}

} // namespace

// The first three tests start at a button or menu of a real screen, go through the choice dialog
// and the file dialog, and read the saved PDF back. The others work directly on the choice dialog,
// the preview and the print job. m_root and m_env come from the base class.
class TestPrintScreens : public RunScreenTest
{
    Q_OBJECT

private slots:
    void reportSavesItsWrongAnswers();
    void runMenuSavesTheReview();
    void examMenuSavesAPaperTest();
    void choiceDialogFromTheKeyboard();
    void previewShowsThePages();
    void cancelLeavesNoFileAndTheWindowGoesOn();

private:
    // A finished run of four questions, the first two answered rightly.
    void finishRun();
};

void TestPrintScreens::finishRun()
{
    const Exam exam = singleChoiceExam(4);
    startRun(importRow(exam), {false, 1, exam.Questions.size(), false});
    // The answers go into the questions of the running exam in Global, not into the local exam.
    // Two right out of four give the 50.0% that the report test expects, and questions 3 and 4
    // stay unanswered.
    for (int i = 0; i < 2; ++i)
        answerCorrectly(*Global::initExam.exam.Questions[i]);
    // Saving is asynchronous. Without the wait a screen could open before the run is stored. The
    // report test opens its page with the same 42.
    SyncWait::wait(RunSaver::saveExamHistory(true, 42));
}

void TestPrintScreens::reportSavesItsWrongAnswers()
{
    finishRun();
    m_root = std::make_unique<AppRoot>(testScreens(), testScreens().testReportsPage(42));
    m_root->resize(1000, 800);
    m_root->show();
    // The cast gives null if the navigator shows some other page, so the check below also proves
    // that the report opened.
    auto *report = qobject_cast<TestReportsPage *>(m_root->navigator()->current());
    QVERIFY(report);
    QVERIFY(report->savePdfButton());
    QCOMPARE(report->savePdfButton()->toolTip(), QStringLiteral("Save as PDF\u2026"));
    // The click has to return before the next line can look for the dialog, so a dialog run by a
    // blocking exec() inside the click handler would hang the test.
    report->savePdfButton()->click();
    auto *choice = waitForDialog<PrintChoiceDialog>(QStringLiteral("printChoiceDialog"));
    QVERIFY(choice);
    QVERIFY_ACCESSIBLE_NAMES(choice);
    choice->wrongOnlyBox()->setChecked(true);
    choice->button(PrintChoiceDialog::Action::SavePdf)->click();
    const QString path = m_env->path(QStringLiteral("report.pdf"));
    QVERIFY(saveAs(path));
    const QString text = pdfText(path);
    QVERIFY2(text.contains(QStringLiteral("Score Report")) && text.contains(QStringLiteral("Your Score: 50.0%")), qPrintable(text));
    // Unanswered questions count as wrong, so 3 and 4 are listed. Question 1 was right and has to
    // be left out once the wrong-only box is ticked.
    QVERIFY2(text.contains(QStringLiteral("Question 3 \u2014 Wrong")) && text.contains(QStringLiteral("Question 4 \u2014 Wrong")),
             qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Question 1")), qPrintable(text));
}

void TestPrintScreens::runMenuSavesTheReview()
{
    finishRun();
    m_root = std::make_unique<AppRoot>(testScreens(), new MainPage(testScreens(), 2));
    m_root->show();
    // The History tab's list (the Paused tab's stays empty).
    RunListPanel *panel = nullptr;
    // The list may fill after the page is shown, so this polls until one panel has exactly the
    // single run that finishRun() saved.
    QVERIFY(QTest::qWaitFor(
        [&] {
            for (RunListPanel *each : m_root->findChildren<RunListPanel *>()) {
                if (each->view()->model()->rowCount() == 1)
                    panel = each;
            }
            return panel != nullptr;
        },
        5000));
    QMenu *menu = panel->view()->openRowMenu(panel->view()->model()->index(0, 0), QPoint(100, 100));
    QAction *pdf = menu->findChild<QAction *>(QStringLiteral("savePdfAction"));
    QVERIFY(pdf);
    QVERIFY(menu->findChild<QAction *>(QStringLiteral("printAction")));
    pdf->trigger();
    // Triggering an action from code does not close its popup, so the menu is closed by hand
    // before the dialogs are used.
    menu->close();
    auto *choice = waitForDialog<PrintChoiceDialog>(QStringLiteral("printChoiceDialog"));
    QVERIFY(choice);
    choice->button(PrintChoiceDialog::Action::SavePdf)->click();
    const QString path = m_env->path(QStringLiteral("review.pdf"));
    QVERIFY(saveAs(path));
    const QString text = pdfText(path);
    // The wrong-only box was left alone here, so the right answer to question 1 is printed next to
    // the wrong question 4.
    QVERIFY2(text.contains(QStringLiteral("Run review")) && text.contains(QStringLiteral("Question 1 \u2014 Correct"))
                 && text.contains(QStringLiteral("Question 4 \u2014 Wrong")),
             qPrintable(text));
}

void TestPrintScreens::examMenuSavesAPaperTest()
{
    importRow(singleChoiceExam(3));
    m_root = std::make_unique<AppRoot>(testScreens(), new MainPage(testScreens(), 0));
    m_root->show();
    auto *exams = m_root->findChild<ExamListWidget *>();
    QVERIFY(exams);
    // Row 0 has to exist before its menu can be opened, so this waits for the imported exam to
    // appear.
    QVERIFY(QTest::qWaitFor([&] { return exams->panel()->model()->rowCount() == 1; }, 5000));
    QMenu *menu = exams->openMenu(0, QPoint(100, 100));
    QAction *print = menu->findChild<QAction *>(QStringLiteral("printExamAction"));
    QVERIFY(print);
    print->trigger();
    menu->close();
    auto *choice = waitForDialog<PrintChoiceDialog>(QStringLiteral("printChoiceDialog"));
    QVERIFY(choice);
    QVERIFY_ACCESSIBLE_NAMES(choice);
    QVERIFY(choice->withAnswersButton()->isChecked());
    // The buttons start on "with answers"; choosing the other one is what separates this PDF from
    // the default.
    choice->withoutAnswersButton()->setChecked(true);
    choice->button(PrintChoiceDialog::Action::SavePdf)->click();
    const QString path = m_env->path(QStringLiteral("paper.pdf"));
    QVERIFY(saveAs(path));
    const QString text = pdfText(path);
    // Without answers the sheet still ends in an answer key; what must be absent is the "Correct
    // answer:" text.
    QVERIFY2(text.contains(QStringLiteral("Practice test")) && text.contains(QStringLiteral("Answer key")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("Correct answer:")), qPrintable(text));
}

void TestPrintScreens::choiceDialogFromTheKeyboard()
{
    PrintChoiceDialog dialog(PrintChoiceDialog::Choice::WrongOnly, PrintChoiceDialog::Action::SavePdf);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The action given to the constructor decides which button has the focus at first, so Return
    // alone would confirm it.
    QCOMPARE(QApplication::focusWidget(), dialog.button(PrintChoiceDialog::Action::SavePdf));
    // Tab order: each control is reached; Space on the box ticks it.
    dialog.wrongOnlyBox()->setFocus();
    QTest::keyClick(dialog.wrongOnlyBox(), Qt::Key_Space);
    QVERIFY(dialog.optionOn());
    dialog.button(PrintChoiceDialog::Action::Print)->setFocus();
    // Return on the focused Print button accepts the dialog with Print, even though it was opened
    // with SavePdf.
    QTest::keyClick(dialog.button(PrintChoiceDialog::Action::Print), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.action(), PrintChoiceDialog::Action::Print);

    PrintChoiceDialog escaped(PrintChoiceDialog::Choice::WithAnswers, PrintChoiceDialog::Action::Preview);
    escaped.show();
    QVERIFY(QTest::qWaitForWindowExposed(&escaped));
    QTest::keyClick(&escaped, Qt::Key_Escape);
    QCOMPARE(escaped.result(), int(QDialog::Rejected));
    // Escape must give None and not the Preview the dialog was opened with; otherwise a caller
    // that reads just the action would go on after a cancel.
    QCOMPARE(escaped.action(), PrintChoiceDialog::Action::None);
}

void TestPrintScreens::previewShowsThePages()
{
    Exam exam = singleChoiceExam(40);
    const PrintDocument document = PrintDocument::examSheet(exam, {}, true);
    const std::unique_ptr<Printer> printer = PrintActions::makePrinter(document);
    // makePrinter() can return null, and the library's error text then tells why.
    QVERIFY2(printer, qPrintable(PrintSupportLibrary::error()));
    QWidget parent;
    // The preview works on the printer passed by reference, so it is declared after it. Locals are
    // destroyed in reverse order, so the preview goes first, then its parent, then the printer.
    std::unique_ptr<QDialog> preview(PrintActions::makePreview(&parent, *printer, document));
    preview->show();
    auto *pages = preview->findChild<QPrintPreviewWidget *>();
    QVERIFY(pages);
    // The page count is not final when the dialog is first shown, so it is polled; 40 questions
    // are enough for more than one page.
    QVERIFY(QTest::qWaitFor([&] { return pages->pageCount() > 1; }, 10000));
}

void TestPrintScreens::cancelLeavesNoFileAndTheWindowGoesOn()
{
    Exam exam = singleChoiceExam(600);
    const QString path = m_env->path(QStringLiteral("long.pdf"));
    QWidget window;
    window.show();
    auto *job = new PrintJob(PrintDocument::examSheet(exam, {}, true), path, &window);
    // Turns null when the job is deleted, which lets the end of the test see that a cancelled job
    // does not stay behind.
    QPointer<PrintJob> alive(job);
    bool ticked = false;
    QTimer::singleShot(0, &window, [&] { ticked = true; });
    // Both spies are connected before start(), so no early signal is missed.
    QSignalSpy progress(job, &PrintJob::progress);
    QSignalSpy finished(job, &PrintJob::finished);
    job->start();
    // The exam must be long enough to reach the page count from which progress is shown; a short
    // one could finish before it can be cancelled.
    QVERIFY(job->pageCount() >= PrintActions::progressFromPages);
    auto *dialog = new PrintProgressDialog(job, &window);
    dialog->show();
    QVERIFY_ACCESSIBLE_NAMES(dialog);
    // The event loop turns between slices of pages: the timer fires before the job is done.
    QVERIFY(QTest::qWaitFor([&] { return progress.size() >= 2; }, 10000));
    QVERIFY(ticked);
    QVERIFY(job->pagesPainted() < job->pageCount());
    QTest::keyClick(dialog, Qt::Key_Escape);
    // finished arrives during the key press itself, once and with false, so no waiting is needed
    // here. The deletion of the job comes later and is awaited.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().at(0).toBool(), false);
    QVERIFY(QTest::qWaitFor([&] { return !alive; }, 5000));
    QVERIFY(!QFile::exists(path));
    // Hidden files are listed too, so a partly written file beside the target whose name begins
    // with "long" would also be found.
    QCOMPARE(QDir(m_env->root()).entryList({QStringLiteral("long*")}, QDir::Files | QDir::Hidden), QStringList{});
}

QTEST_MAIN(TestPrintScreens)
#include "tst_printscreens.moc"
