// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/navigation/AwaitableDialog.h"
#include "gui/widgets/AlertDialog.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// A coroutine that records the dialog's result where the test can see it.
QCoro::Task<> awaitInto(QDialog *dialog, int *result, bool *done)
{
    *result = co_await AwaitableDialog::open(dialog);
    *done = true;
}

} // namespace

// Each test starts awaitInto(), which runs until the dialog is open and then suspends, so control
// returns to the test and the test itself can close the dialog. `result` starts at -1, a value
// that no test expects, and `done` turns true only after the result is stored. The waits on `done`
// run the event loop, so the coroutine may resume later than the call that closed the dialog.
class TestAwaitableDialog : public QObject
{
    Q_OBJECT

private slots:
    void returnsTheResultTheDialogFinishedWith_data()
    {
        QTest::addColumn<int>("finishWith");
        QTest::newRow("accepted") << int(QDialog::Accepted);
        QTest::newRow("rejected") << int(QDialog::Rejected);
        // 7 is neither Rejected (0) nor Accepted (1), so this row shows that the code passes
        // through unchanged and is not reduced to yes or no.
        QTest::newRow("custom code") << 7;
    }

    void returnsTheResultTheDialogFinishedWith()
    {
        QFETCH(int, finishWith);
        QWidget window;
        window.show();
        auto *dialog = new QDialog(&window);
        dialog->setObjectName(QStringLiteral("testDialog"));
        int result = -1;
        bool done = false;
        awaitInto(dialog, &result, &done);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->isModal());
        // Opening alone must not finish the wait; without this check an await that returned at
        // once could go unnoticed.
        QVERIFY(!done);
        dialog->done(finishWith);
        QTRY_VERIFY(done);
        QCOMPARE(result, finishWith);
    }

    void alertDialogButtonsGiveTheirResults_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("expected");
        QTest::newRow("cancel") << "cancelButton" << int(QDialog::Rejected);
        QTest::newRow("delete") << "deleteButton" << int(QDialog::Accepted);
        QTest::newRow("escape") << QString() << int(QDialog::Rejected);
    }

    void alertDialogButtonsGiveTheirResults()
    {
        QFETCH(QString, press);
        QFETCH(int, expected);
        QWidget window;
        window.show();
        // The QPointer turns null when the dialog is deleted, which is how the last check sees it
        // go.
        QPointer<AlertDialog> dialog = new AlertDialog(QStringLiteral("Warning:"), QStringLiteral("Delete?"), &window);
        dialog->setObjectName(QStringLiteral("deleteDialog"));
        dialog->addAction(QStringLiteral("Cancel"), QStringLiteral("cancelButton"), QDialog::Rejected);
        dialog->addAction(QStringLiteral("Delete"), QStringLiteral("deleteButton"), QDialog::Accepted);
        int result = -1;
        bool done = false;
        awaitInto(dialog, &result, &done);
        auto *shown = window.findChild<AlertDialog *>(QStringLiteral("deleteDialog"));
        QVERIFY(shown && shown->isVisible());
        // A row without a button name closes the dialog with Escape, which QDialog treats as
        // reject().
        if (press.isEmpty())
            QTest::keyClick(shown, Qt::Key_Escape);
        else
            QTest::mouseClick(shown->findChild<QPushButton *>(press), Qt::LeftButton);
        QTRY_VERIFY(done);
        QCOMPARE(result, expected);
        QTRY_VERIFY(dialog.isNull()); // deletes itself once closed
    }

    void destroyedDialogCountsAsRejected()
    {
        QWidget window;
        auto *dialog = new QDialog(&window);
        int result = -1;
        bool done = false;
        awaitInto(dialog, &result, &done);
        // Nobody calls accept(), reject() or done() here: the destruction itself has to end the
        // wait, or the coroutine would stay suspended for good.
        delete dialog;
        QTRY_VERIFY(done);
        QCOMPARE(result, int(QDialog::Rejected));
    }

    // The waiting code may delete the dialog as soon as it has its answer.
    void dialogCanBeDeletedAfterTheAnswer()
    {
        QWidget window;
        QPointer<QDialog> dialog = new QDialog(&window);
        // With this attribute accept() also leads to the deletion of the dialog, so the result
        // must reach the coroutine although its dialog is going away.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        int result = -1;
        bool done = false;
        awaitInto(dialog, &result, &done);
        dialog->accept();
        QTRY_VERIFY(done);
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(result, int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestAwaitableDialog)
#include "tst_awaitabledialog.moc"
