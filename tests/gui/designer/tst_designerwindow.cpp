// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/authoring/DesignFile.h"
#include "core/authoring/DesignRecovery.h"
#include "core/common/SyncWait.h"
#include "core/store/ExamRepository.h"
#include "gui/designer/ChecksPanel.h"
#include "gui/designer/DesignerWindow.h"
#include "gui/designer/DesignWorkspace.h"
#include "gui/designer/QuestionPreview.h"
#include "gui/designer/TryInQuizmere.h"
#include "gui/print/PrintChoiceDialog.h"
#include "TestScreens.h"

#include "support/AccessibilityCheck.h"
#include "support/TestEnvironment.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString example = QStringLiteral(QUIZMERE_SOURCE_DIR "/examples/example-exam.json");

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Searches the whole tree below the window, not only its direct children. The callers use the
// result without testing it, so the warning names the widget that was lacking.
template<typename T>
T *child(QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no %s", name);
    return found;
}

// A disabled action ignores trigger(), which would show only as a puzzling failure further on;
// hence the check first. A failed check leaves this helper alone: the failure is recorded, but the
// calling test goes on.
void trigger(QWidget &window, const char *action)
{
    QAction *a = window.findChild<QAction *>(QLatin1String(action));
    QVERIFY2(a, action);
    QVERIFY2(a->isEnabled(), action);
    a->trigger();
}

// Keeps the event loop running while it waits, so timers and queued calls get their turn. Gives
// false when the condition does not hold within 5 seconds.
bool waitFor(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, 5000);
}

// Answers the next message box of that name with `button`, once it is shown.
void answerBox(const QString &name, QMessageBox::StandardButton button)
{
    // Runs at the next turn of the event loop, so this must be called before the step that opens
    // the box: once the box waits for its answer, its own loop lets this run. Name and button are
    // captured as copies because the function has returned by then.
    QTimer::singleShot(0, qApp, [name, button] {
        QTRY_VERIFY(qApp->activeModalWidget() || qApp->findChild<QMessageBox *>(name));
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // Both name and visibility must match, so a hidden box or one of another name is not
            // answered.
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->objectName() == name && box->isVisible()) {
                // button() gives null for a button the box does not have, so a caller must name
                // one that the box offers.
                box->button(button)->click();
                return;
            }
        }
    });
}

} // namespace

// The tests drive a real window through object names, actions and key presses, then read the
// result from its workspace's document or from the files written. The windows are local to the
// tests and so are gone before cleanup() takes their environment away.
class TstDesignerWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so each starts with an
    // environment of its own.
    void init()
    {
        m_environment = std::make_unique<TestEnvironment>();
    }

    void cleanup()
    {
        // Destroyed here and not by the next assignment in init(), which would build the new
        // environment while the old one still existed.
        m_environment.reset();
    }

    void opensADocumentAndShowsItsQuestions()
    {
        DesignerWindow window(testSession());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(QCoro::waitFor(window.openFile(example)));
        auto *list = child<QListView>(window, "questionList");
        QCOMPARE(list->model()->rowCount(), 8);
        // The [*] is Qt's placeholder for the mark of unsaved changes. windowTitle() returns it as
        // it stands, so the state itself is asked for separately.
        QCOMPARE(window.windowTitle(), QStringLiteral("example-exam.json[*] \u2014 Quizmere Exam Designer"));
        QVERIFY(!window.isWindowModified());
        QCOMPARE(child<QLineEdit>(window, "uniqueCode")->text(), QStringLiteral("quizmere-example-cloud-101"));
        QVERIFY_ACCESSIBLE_NAMES(&window);
        window.grab().save(QStringLiteral(QUIZMERE_BINARY_DIR "/designer-window.png"));
    }

    // Typing is one undo step per field; undo brings the saved text back and the title's mark goes.
    void typingIsOneStepAndUndoes()
    {
        DesignerWindow window(testSession());
        window.show();
        // Active and not merely exposed: the focus and the key shortcuts below depend on it.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(QCoro::waitFor(window.openFile(example)));
        auto *text = child<QPlainTextEdit>(window, "questionText");
        const QString before = text->toPlainText();
        text->setFocus();
        text->moveCursor(QTextCursor::End);
        QTest::keyClicks(text, QStringLiteral(" more"));
        QVERIFY(window.isWindowModified());
        // Five key presses, a space and four letters, have become one step.
        QCOMPARE(window.workspace().undoStack().count(), 1);
        QCOMPARE(window.workspace().document().question(0).AskHtml.value_or(QString()).endsWith(QLatin1String(" more")), true);
        // The key goes to the text field, yet the window's mark must clear too: the undo has to
        // reach the document and not just the field's own text.
        QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text->toPlainText(), before);
        QVERIFY(!window.isWindowModified());
        QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(text->toPlainText().endsWith(QLatin1String(" more")));
    }

    void questionsAreAddedMovedAndDeletedFromTheKeyboard()
    {
        DesignerWindow window(testSession());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        trigger(window, "addSingleChoice");
        trigger(window, "addHotArea");
        trigger(window, "addTextOnly");
        auto *list = child<QListView>(window, "questionList");
        QCOMPARE(list->model()->rowCount(), 3);
        // The question added last is the current one: index 2 of three.
        QCOMPARE(window.currentQuestion(), 2);
        // A reference, so the checks below see the document as it is after each key.
        const DesignDocument &document = window.workspace().document();
        // The ID tells the question apart from its place: ID 3 is the text-only question, followed
        // through the steps below.
        QCOMPARE(document.question(2).ID, std::optional<qint64>(3));
        list->setFocus();
        // Moves it from index 2 to 1, giving single choice, text only, hot area; the selection
        // goes with it.
        QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(document.question(1).ID, std::optional<qint64>(3));
        QCOMPARE(window.currentQuestion(), 1);
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(document.questionCount(), 2);
        // With the text-only question deleted, the hot area has moved up from index 2 to 1.
        QCOMPARE(document.question(1).QuestionType, std::optional<qint64>(Questions::hotArea));
        // Undo must put the question back where it was, at index 1, and not at the end.
        window.workspace().undoStack().undo();
        QCOMPARE(document.questionCount(), 3);
        QCOMPARE(document.question(1).ID, std::optional<qint64>(3));
    }

    void choicesAreEditedInTheirTable()
    {
        DesignerWindow window(testSession());
        window.show();
        trigger(window, "addSingleChoice");
        auto *table = child<QTableWidget>(window, "choicesTable");
        QCOMPARE(table->rowCount(), 4);
        // Column 0 holds the label, column 1 the text and column 2 the mark of a right choice.
        table->item(1, 1)->setText(QStringLiteral("Paris"));
        table->item(1, 2)->setCheckState(Qt::Checked);
        // A copy, which later edits do not change; the question is therefore fetched again after
        // the move.
        const Questions question = window.workspace().document().question(0);
        QCOMPARE(question.ChoicesItems.at(1).ChoiceText, std::optional<QString>(QStringLiteral("Paris")));
        QCOMPARE(question.ChoicesItems.at(1).IsCorrect, std::optional<bool>(true));
        // The button moves the row of the current cell, so that is set first.
        table->setCurrentCell(1, 1);
        child<QPushButton>(window, "moveChoiceUp")->click();
        const Questions moved = window.workspace().document().question(0);
        QCOMPARE(moved.ChoicesItems.at(0).ChoiceText, std::optional<QString>(QStringLiteral("Paris")));
        // The text moves but the labels stay with their places: "Paris" goes from the second row
        // to the first and is now A, in the document and in the table.
        QCOMPARE(moved.ChoicesItems.at(0).ChoiceLabel, std::optional<QString>(QStringLiteral("A")));
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("A"));
    }

    void checksListProblemsAndGoThere()
    {
        DesignerWindow window(testSession());
        window.show();
        trigger(window, "addSingleChoice");
        trigger(window, "addTextOnly");
        auto *checks = window.findChild<ChecksPanel *>();
        // The checks follow an edit after a pause, so their result has to be waited for.
        QVERIFY(waitFor([&] { return checks->hasErrors(); }));
        const DesignProblems problems = checks->problems();
        // Questions are counted from 0 here: 0 is the single choice added first, none of whose
        // choices is marked right.
        QVERIFY(std::any_of(problems.cbegin(), problems.cend(),
                            [](const DesignProblem &p) { return p.kind == DesignProblem::Kind::NoRightChoice && p.question == 0; }));
        // Leaves the question with the problem, so that arriving at 0 below can only come from the
        // Return key.
        window.selectQuestion(1);
        QListWidget *list = checks->list();
        for (int i = 0; i < list->count(); ++i) {
            // The row is found by its English text. When none matches, no key is pressed and the
            // check after the loop fails, the current question still being 1.
            if (list->item(i)->text().contains(QLatin1String("no choice is marked right"))) {
                list->setCurrentRow(i);
                list->setFocus();
                QTest::keyClick(list, Qt::Key_Return);
                break;
            }
        }
        QCOMPARE(window.currentQuestion(), 0);
    }

    // What the designer writes reads back equal and is written again byte for byte the same.
    void savesWholeAndTheSameAgain()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("exam.json"));
        // Works on a copy, as saving would otherwise change the example in the source tree.
        QVERIFY(QFile::copy(example, path));
        DesignerWindow window(testSession());
        window.show();
        QVERIFY(QCoro::waitFor(window.openFile(path)));
        auto *title = child<QLineEdit>(window, "examTitle");
        title->setFocus();
        QTest::keyClicks(title, QStringLiteral(" II"));
        QVERIFY(window.isWindowModified());
        QVERIFY(window.saveTo(path));
        QVERIFY(!window.isWindowModified());
        const QByteArray saved = readFile(path);
        QCOMPARE(DesignFile::open(path).exam.ExamTitle, std::optional<QString>(QStringLiteral("Cloud Foundations Practice Exam II")));
        // Nothing was edited in between, so any difference, such as another order of fields, would
        // come from the writing itself.
        QVERIFY(window.saveTo(path));
        QCOMPARE(readFile(path), saved);
    }

    // A new document's pictures go beside it when it is saved, where it finds them again.
    void savedDocumentsKeepTheirPicturesBesideThem()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("new.json"));
        {
            // This window lives only in the inner block: the second one has to find the picture
            // from what is on disk.
            DesignerWindow window(testSession());
            window.show();
            trigger(window, "addHotArea");
            DesignDocument &document = window.workspace().document();
            // The code names the picture folder: "new-exam" gives images/new-exam beside the
            // document, as checked after the save.
            window.workspace().editHeader([](ExamHeader &h) { h.UniqueCode = QStringLiteral("new-exam"); }, QString(), QStringLiteral("code"));
            // The picture is put in the folder the document uses before its first save; saving
            // must bring it along.
            QDir().mkpath(document.pictureFolder());
            QImage picture(60, 30, QImage::Format_RGB32);
            picture.fill(Qt::white);
            QVERIFY(picture.save(QDir(document.pictureFolder()).filePath(QStringLiteral("p.jpg"))));
            document.setPictureNames({QStringLiteral("p.jpg")});
            QVERIFY(window.saveTo(path));
            // Asked again after the save, the document names the new folder.
            QCOMPARE(document.pictureFolder(), dir.filePath(QStringLiteral("images/new-exam")));
        }
        DesignerWindow again(testSession());
        QVERIFY(QCoro::waitFor(again.openFile(path)));
        QVERIFY(QFile::exists(QDir(again.workspace().document().pictureFolder()).filePath(QStringLiteral("p.jpg"))));
    }

    void unsavedChangesAreKeptForRecoveryAndOffered()
    {
        {
            DesignerWindow window(testSession());
            window.show();
            trigger(window, "addSingleChoice");
            window.keepForRecovery();
            QCOMPARE(DesignRecovery::leftBehind().size(), 0); // this process's own state is not a leftover
            // The process dies here: nothing removes the state.
            window.setAttribute(Qt::WA_DeleteOnClose, false);
            // The file is there although it does not count as left behind. With an empty folder
            // value(0) gives an empty entry, so the check fails instead of reading past the end.
            QVERIFY(QFile::exists(QDir(DesignRecovery::folder()).entryInfoList(QDir::Files).value(0).filePath()));
            const QString kept = QDir(DesignRecovery::folder()).entryInfoList(QDir::Files).value(0).filePath();
            // Seen by a later designer, the state of a process that is gone is offered.
            QByteArray bytes = readFile(kept);
            // Turns, say, "pid":4321 into "pid":0, so that the state no longer belongs to this
            // running process. The text must match exactly, without a space after the colon;
            // otherwise nothing is replaced.
            bytes.replace(QByteArray("\"pid\":") + QByteArray::number(QCoreApplication::applicationPid()), "\"pid\":0");
            QFile file(kept);
            // Opening for writing empties the file first, so the shorter text leaves no old bytes
            // behind it.
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The bytes are surely on disk only once the file object closes at the end of this
            // block, before the folder is looked at again.
            file.write(bytes);
        }
        QCOMPARE(DesignRecovery::leftBehind().size(), 1);
        DesignerWindow window(testSession());
        window.show();
        // Set up before the offer, which waits for the box to be answered.
        answerBox(QStringLiteral("recoveryDialog"), QMessageBox::Yes);
        QCoro::waitFor(window.offerRecovery());
        QCOMPARE(window.workspace().document().questionCount(), 1);
        // Recovered work counts as unsaved, and taking it over is itself an undo step: one undo
        // leads back to the empty document.
        QVERIFY(window.isWindowModified());
        window.workspace().undoStack().undo();
        QCOMPARE(window.workspace().document().questionCount(), 0);
    }

    void closingWithUnsavedChangesAsks_data()
    {
        // The button travels as a number and is cast back to its type in the test.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("discard") << int(QMessageBox::Discard) << true;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false;
    }

    void closingWithUnsavedChangesAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        DesignerWindow window(testSession());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        trigger(window, "addSingleChoice");
        answerBox(QStringLiteral("unsavedDialog"), QMessageBox::StandardButton(answer));
        window.close();
        // Discard must hide the window and Cancel must leave it open, hence the negation.
        QTRY_COMPARE(window.isVisible(), !closes);
    }

    void aFileThatCannotBeOpenedSaysWhy()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("broken.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Well-formed JSON whose "Questions" is a number: the file is refused for its shape, not
        // its syntax.
        file.write("{\"Questions\": 3}");
        // Closed so that the text is written out before the window reads the file.
        file.close();
        DesignerWindow window(testSession());
        window.show();
        answerBox(QStringLiteral("openFailedDialog"), QMessageBox::Close);
        // Opening reports the failure by its result as well as by the box, and the window stays
        // with its empty document.
        QVERIFY(!QCoro::waitFor(window.openFile(path)));
        QCOMPARE(window.workspace().document().questionCount(), 0);
    }

    // The designed exam goes into the library through the command line's import, its pictures
    // copied from the designer's folder.
    void triedExamsAreImportedWithTheirPictures()
    {
        // The test program stands where no quizmere-cli is beside it: the build's is on the PATH.
        qputenv("PATH", QByteArray(QUIZMERE_BINARY_DIR "/src/cli:") + qgetenv("PATH"));
        // Never shown: the window serves only to load the document and its picture folder.
        DesignerWindow window(testSession());
        QVERIFY(QCoro::waitFor(window.openFile(example)));
        const DesignDocument &document = window.workspace().document();
        const TryInQuizmere::Outcome outcome = QCoro::waitFor(TryInQuizmere::run(document.exam(), document.pictureFolder(), false));
        QVERIFY2(outcome.imported, qPrintable(outcome.message));
        QVERIFY2(outcome.message.contains(QLatin1String("7 downloaded, 0 missing")), qPrintable(outcome.message));
        // Reads the library itself, so the check does not rest on the message of the import alone.
        const std::optional<ExamList> row
            = SyncWait::wait(ExamRepository::instance().queryExamByUniqueCode(QStringLiteral("quizmere-example-cloud-101")));
        QVERIFY(row);
        QVERIFY(QFile::exists(QDir(row->exam_imagepath.value_or(QString())).filePath(QStringLiteral("q5_regions.jpg"))));
    }

    // Print… offers the exam as the program prints exams: with its answers or as a paper test.
    void printOffersTheExamSheet()
    {
        DesignerWindow window(testSession());
        window.show();
        QVERIFY(QCoro::waitFor(window.openFile(example)));
        trigger(window, "printAction");
        QDialog *choice = nullptr;
        // The dialog may come up only after the action has returned, so it is looked up again on
        // each try and kept once found.
        QTRY_VERIFY((choice = window.findChild<PrintChoiceDialog *>()) && choice->isVisible());
        // Closes the dialog without printing, before its window goes.
        choice->reject();
    }

    // The preview is the runner's page of the chosen question: answered there, the scoring
    // service's verdict shows, and the document keeps no answer.
    void thePreviewIsAnsweredAsInARun_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("single choice, the right one") << 0 << "choiceMark" << "This answer scores right.";
        // One of two right areas is not enough: the answer scores right only with the full set.
        QTest::newRow("hot area, one of two right ones") << 4 << "hotArea0" << "This answer scores wrong.";
    }

    void thePreviewIsAnsweredAsInARun()
    {
        QFETCH(int, question);
        QFETCH(QString, press);
        QFETCH(QString, verdict);
        DesignerWindow window(testSession());
        window.resize(1400, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(QCoro::waitFor(window.openFile(example)));
        window.selectQuestion(question);
        auto *preview = window.findChild<QuestionPreview *>();
        QVERIFY(preview && preview->page());
        // A question not yet answered scores wrong, which is where both rows start.
        QCOMPARE(preview->verdictText(), QStringLiteral("This answer scores wrong."));
        QAbstractButton *button = nullptr;
        // Looked up on each try, as the page may not show its button yet.
        QTRY_VERIFY((button = preview->page()->findChild<QAbstractButton *>(press)) && button->isVisible());
        button->click();
        QTRY_COMPARE(preview->verdictText(), verdict);
        // Read from the document and not from the page: the answer given in the preview must not
        // have reached it, nor have marked the window as changed.
        const Questions stored = window.workspace().document().question(question);
        QVERIFY(!stored.selectedOption);
        QVERIFY(!window.isWindowModified());
    }

private:
    // Held by pointer because one test object serves the whole run, while the environment is made
    // and destroyed around each test.
    std::unique_ptr<TestEnvironment> m_environment;
};

QTEST_MAIN(TstDesignerWindow)
#include "tst_designerwindow.moc"
