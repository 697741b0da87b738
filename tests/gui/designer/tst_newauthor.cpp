// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/AppSettings.h"
#include "core/authoring/DragDropSet.h"
#include "core/authoring/HotAreaSet.h"
#include "core/common/SyncWait.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/EncryptUtils.h"
#include "core/store/ExamRepository.h"
#include "gui/designer/ChecksPanel.h"
#include "gui/designer/DesignerWindow.h"
#include "gui/designer/DesignWorkspace.h"
#include "gui/designer/DragDropEditor.h"
#include "gui/designer/RectCanvas.h"
#include "TestScreens.h"

#include "support/CliRun.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Chooses `path` in the file dialog of that name once it is open.
void chooseInDialog(const QString &name, const QString &path)
{
    // Only queues the choice, so it has to be called before the click that opens the dialog; the
    // timer can then fire inside the dialog's own event loop. Name and path are captured by value
    // because this function has returned by then.
    QTimer::singleShot(0, qApp, [name, path] {
        QFileDialog *dialog = nullptr;
        // Tried again until it holds or times out. The dialog may be a top-level widget and not a
        // child of the application, so those are searched too, and the inner lambda sets the
        // pointer as it goes.
        QTRY_VERIFY((dialog = qApp->findChild<QFileDialog *>(name)) || [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *d = qobject_cast<QFileDialog *>(w); d && d->objectName() == name && d->isVisible())
                    dialog = d;
            }
            return dialog != nullptr;
        }());
        dialog->selectFile(path);
        // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog *>(dialog)->accept();
    });
}

// Adds to whatever the field already holds, since nothing is selected or cleared first.
void typeInto(QWidget *field, const QString &text)
{
    field->setFocus();
    QTest::keyClicks(field, text);
}

} // namespace

// A new author makes an exam with one question of each kind without typing a coordinate or
// drawing a picture anywhere else, packs it and imports it as Quizmere does.
class TstNewAuthor : public QObject
{
    Q_OBJECT

private slots:
    // The questions are made in a fixed order that later indexes rely on: 0 single choice, 1
    // multiple choice, 2 hot area, 3 drag and drop, 4 text only.
    void oneQuestionOfEachKindFromNothingToTheLibrary()
    {
        // Declared first and so destroyed last, after the window and the temporary folder.
        TestEnvironment environment;
        QTemporaryDir work;
        DesignerWindow window(testSession());
        window.resize(1400, 1000);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        DesignWorkspace &workspace = window.workspace();
        auto action = [&](const char *name) { window.findChild<QAction *>(QLatin1String(name))->trigger(); };

        typeInto(window.findChild<QLineEdit *>(QStringLiteral("examTitle")), QStringLiteral("Networking basics"));
        typeInto(window.findChild<QLineEdit *>(QStringLiteral("examCode")), QStringLiteral("NET-101"));
        // This code comes back twice below: as the name of the picture folder and as the key that
        // finds the imported exam.
        typeInto(window.findChild<QLineEdit *>(QStringLiteral("uniqueCode")), QStringLiteral("net-basics-1"));

        // Single and multiple choice: the text, the choices and the right ones.
        for (const char *kind : {"addSingleChoice", "addMultipleChoice"}) {
            action(kind);
            typeInto(window.findChild<QPlainTextEdit *>(QStringLiteral("questionText")), QStringLiteral("Which layer routes packets?"));
            auto *choices = window.findChild<QTableWidget *>(QStringLiteral("choicesTable"));
            const QStringList texts{QStringLiteral("Network"), QStringLiteral("Transport"), QStringLiteral("Link"), QStringLiteral("Session")};
            // Column 1 holds the text of a choice and column 2 the check box that marks it right.
            for (int row = 0; row < 4; ++row)
                choices->item(row, 1)->setText(texts.at(row));
            choices->item(0, 2)->setCheckState(Qt::Checked);
            // Compared as strings, since comparing the char pointers would compare addresses.
            // Multiple choice gets rows 0 and 2, Network and Link; single choice keeps row 0
            // alone.
            if (QLatin1String(kind) == QLatin1String("addMultipleChoice"))
                choices->item(2, 2)->setCheckState(Qt::Checked);
        }

        // Hot area: a picture the author has, areas drawn on it, one marked right.
        action("addHotArea");
        typeInto(window.findChild<QPlainTextEdit *>(QStringLiteral("questionText")), QStringLiteral("Click the router."));
        QImage diagram(500, 250, QImage::Format_RGB32);
        diagram.fill(Qt::white);
        const QString diagramPath = work.filePath(QStringLiteral("network diagram.png"));
        QVERIFY(diagram.save(diagramPath));
        // Queued before the click, which may not return until the dialog has been closed.
        chooseInDialog(QStringLiteral("pictureDialog"), diagramPath);
        window.findChild<QPushButton *>(QStringLiteral("chooseAnswerPicture"))->click();
        auto *canvas = window.findChild<RectCanvas *>(QStringLiteral("hotAreaCanvas"));
        // The picture may arrive only after more events have run, so its size is polled. If it
        // never comes, the question is printed as JSON.
        QTRY_VERIFY2(!canvas->pictureSize().isEmpty(),
                     qPrintable(QString::fromStdString(workspace.document().question(2).toJson().dump())));
        canvas->setFocus();
        QTest::keyClick(canvas, Qt::Key_Insert);
        QTest::keyClick(canvas, Qt::Key_Insert);
        // Marks the current area, which is the second of the two just inserted; the first stays
        // wrong.
        QTest::keyClick(canvas, Qt::Key_Space);

        // Drag and drop: tiles drawn from their labels, a board drawn for them.
        action("addDragAndDrop");
        typeInto(window.findChild<QPlainTextEdit *>(QStringLiteral("questionText")), QStringLiteral("Match each device to its layer."));
        auto *board = window.findChild<DragDropEditor *>();
        board->makeBoard();
        board->addTile();
        board->addTile();
        // Drawn again because the first board was made before the tiles were added.
        board->makeBoard();

        action("addTextOnly");
        typeInto(window.findChild<QPlainTextEdit *>(QStringLiteral("questionText")), QStringLiteral("That is all."));

        // Nothing the checks call an error is left.
        auto *checks = window.findChild<ChecksPanel *>();
        // Run now so that the problems read below belong to the finished exam and not to an
        // earlier state.
        checks->checkNow();
        QStringList errors;
        for (const DesignProblem &problem : checks->problems()) {
            // Lesser problems are let through; just errors fail the test, and their texts are
            // joined into its message.
            if (problem.severity == DesignProblem::Severity::Error)
                errors.append(ChecksPanel::textOf(problem));
        }
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QStringLiteral("; "))));

        // Saved, packed, imported.
        const QString document = work.filePath(QStringLiteral("net.json"));
        // Saving comes before packing and fixes where things lie: the pictures are looked for in
        // images/net-basics-1 beside the saved document.
        QVERIFY(window.saveTo(document));
        const QString axo = work.filePath(QStringLiteral("net.axo"));
        chooseInDialog(QStringLiteral("packDialog"), axo);
        action("packAction");
        // The trigger may return before the package is written, so the test waits for the file to
        // appear.
        QTRY_VERIFY(QFile::exists(axo));
        const QString pictures = work.filePath(QStringLiteral("images/net-basics-1"));
        // Each picture the exam lists must be in the folder, because the import is pointed at it
        // and has to report none missing.
        for (const QString &name : workspace.document().exam().ExamImgs)
            QVERIFY2(QFile::exists(QDir(pictures).filePath(name)), qPrintable(name));
        // Runs the command-line program, so the import uses only the package and the picture
        // folder, nothing held by the designer window.
        const CliRun imported = CliRun::of(QStringLiteral(QUIZMERE_CLI),
                                           {QStringLiteral("import"), axo, QStringLiteral("--images-from"), pictures});
        QCOMPARE(imported.exitCode, 0);
        // One question of each kind makes five. The spaces are part of the match, so a change in
        // the report's layout fails here too.
        QVERIFY2(imported.out.contains(QStringLiteral("Questions:   5")), qPrintable(imported.out));
        QVERIFY2(imported.out.contains(QStringLiteral(", 0 missing")), qPrintable(imported.out));

        // The library's copy holds what was designed, areas and pairs as drawn.
        const std::optional<ExamList> row = SyncWait::wait(ExamRepository::instance().queryExamByUniqueCode(QStringLiteral("net-basics-1")));
        QVERIFY(row);
        QFile copy(row->exam_filename.value_or(QString()));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // The key has to be set before currentCipher is used to decode the stored copy.
        EncryptUtils::initAes(AppSettings::current().examKey);
        const Exam stored = AxoHandle::jsonDecode(EncryptUtils::currentCipher(), QString::fromUtf8(copy.readAll()));
        QCOMPARE(stored.Questions.size(), 5);
        // Index 2 is the hot area with its two inserted areas, index 3 the drag and drop with its
        // two tiles.
        QCOMPARE(HotAreaSet::read(*stored.Questions.at(2)).areas.size(), 2);
        QCOMPARE(DragDropSet::read(*stored.Questions.at(3)).tiles.size(), 2);
        QVERIFY(!DragDropSet::read(*stored.Questions.at(3)).unequalPairs);
    }
};

QTEST_MAIN(TstNewAuthor)
#include "tst_newauthor.moc"
