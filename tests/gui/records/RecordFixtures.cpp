// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordFixtures.h"

#include "core/app/Global.h"
#include "core/common/SyncWait.h"
#include "core/store/DbHelper.h"
#include "core/store/ExamRepository.h"
#include "core/store/FileHelper.h"
#include "gui/widgets/AlertDialog.h"
#include "gui/widgets/SlidableListView.h"
#include "gui/widgets/SlidableRowDelegate.h"
#include "support/RunSteps.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace RecordFixtures {

namespace {

// Opening a file for writing does not create its folders, so they are made first. A file that
// can't be opened is skipped without a message and shows up later as a missing file.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace

void signIn()
{
    Global::user.login = QStringLiteral("someone@example.com");
    Global::user.email = QStringLiteral("someone@example.com");
    Global::user.lastLogin = Timestamp::now();
}

// Only the login is cleared; email and lastLogin keep their values from signIn.
void signOut()
{
    Global::user.login.reset();
}

// Question IDs run from 1 to the given number, and 0 gives an exam without questions. In each
// question A is right and B is wrong, so tests know the correct answer without looking it up.
Exam exam(const QString &uniqueCode, const QString &code, int questions)
{
    Exam result;
    result.UniqueCode = uniqueCode;
    result.ExamCode = code;
    result.ExamVersion = QStringLiteral("1.0");
    result.ExamTitle = code + QStringLiteral(" practice");
    for (int i = 1; i <= questions; ++i) {
        auto question = std::make_shared<Questions>();
        question->ID = i;
        question->QuestionType = 0;
        question->Ask = QStringLiteral("Question %1").arg(i);
        ChoicesItems right;
        right.ChoiceLabel = QStringLiteral("A");
        right.IsCorrect = true;
        ChoicesItems wrong;
        wrong.ChoiceLabel = QStringLiteral("B");
        wrong.IsCorrect = false;
        question->ChoicesItems = {right, wrong};
        result.Questions.append(question);
    }
    return result;
}

// An import leaves three things behind that must agree: the exam file, the image folder with one
// file, and the database row. All are made from the same code, so tests can delete an exam and
// look for each of them.
ExamList importExam(const QString &uniqueCode, const QString &code, const QString &version, int questions)
{
    Exam document = exam(uniqueCode, code, questions);
    document.ExamVersion = version;
    ExamList row;
    row.exam_uniquecode = uniqueCode;
    row.exam_code = code;
    row.exam_version = version;
    row.exam_title = *document.ExamTitle;
    row.exam_filename = QDir(FileHelper::AxoFilePath()).filePath(uniqueCode + QStringLiteral(".axo"));
    // The result is used unchecked, so uniqueCode must be one for which examImageDirectory gives a
    // path.
    row.exam_imagepath = *FileHelper::examImageDirectory(uniqueCode);
    row.full_exam = RunSteps::encode(document);
    row.exam_import_date = 1709629620000;
    row.exam_length = questions;
    writeFile(*row.exam_filename, row.full_exam->toUtf8());
    // The bytes are not a real picture; the file is there to be found or removed, not to be shown.
    writeFile(*row.exam_imagepath + QStringLiteral("/q1.jpg"), "jpeg");
    // The id is filled in after the insert, so the returned row can be used to refer to the stored
    // one.
    row.id = DbHelper::instance().insertExam(row);
    return row;
}

// The counts are stored as given and not checked against each other, so tests can make any mix.
// Only examCount also sets how many questions the saved exam holds.
qint64 addRun(const QString &uniqueCode, const QString &code, qint64 notFinish, qint64 examCount,
              qint64 incompleteCount, qint64 incorrectCount, qint64 testDatetime, const QString &timeKeys)
{
    ExamHistory run;
    run.exam_uniquecode = uniqueCode;
    run.exam_code = code;
    run.exam_version = QStringLiteral("1.0");
    run.exam_title = code + QStringLiteral(" practice");
    run.exam_imagepath = QStringLiteral("/imgs/") + uniqueCode;
    run.exam_test_datetime = testDatetime;
    run.exam_import_date = testDatetime;
    run.elapsed_sec = 60;
    run.not_finish = notFinish;
    run.full_exam_is_saved = 1;
    run.full_exam = RunSteps::encode(exam(uniqueCode, code, int(examCount)));
    run.incorrect_count = incorrectCount;
    run.incomplete_count = incompleteCount;
    run.exam_count = examCount;
    // timeKeys goes in directly before the closing brace, so it must be empty or start with a
    // comma to keep the JSON valid. With examCount 5 and no keys the text ends in
    // "rangeIndexEnd":5,"isShowanswer":false}.
    run.exam_setting = QStringLiteral(R"({"isRandom":false,"rangeIndexStart":1,"rangeIndexEnd":%1,"isShowanswer":false%2})")
                           .arg(examCount)
                           .arg(timeKeys);
    return DbHelper::instance().insertExamHistory(run);
}

qsizetype storedExams()
{
    return DbHelper::instance().queryAllExams().size();
}

qsizetype storedRuns(const QString &uniqueCode)
{
    qsizetype count = 0;
    for (const ExamHistory &run : DbHelper::instance().queryAllExamsHistory()) {
        if (run.exam_uniquecode == uniqueCode)
            ++count;
    }
    return count;
}

// The accessible text stands for what a row says, because the delegate paints the rows and there
// are no labels to read.
QStringList rowTexts(const SlidableListView *view)
{
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts.append(view->model()->index(row, 0).data(Qt::AccessibleTextRole).toString());
    return texts;
}

// The buttons are painted and are not widgets, so the click goes to the viewport at the place the
// delegate works out. Scrolling comes first, since the rectangle depends on the scroll position.
void clickRowButton(SlidableListView *view, int row, int button)
{
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    const auto *delegate = qobject_cast<const SlidableRowDelegate *>(view->itemDelegateForIndex(index));
    const QList<SlidableRowDelegate::Button> buttons =
        delegate->buttons(SlidableRowDelegate::contentRect(view->visualRect(index)), index);
    // A failed check returns from this helper only; the calling test goes on without the click.
    QVERIFY(button < buttons.size());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, buttons.at(button).rect.center());
}

// The drag is centred on the row. With dx -100 and a centre at 300 it starts at 350 and ends at
// 250. There is no scrolling here, so the row must already be in view.
void dragRow(SlidableListView *view, int row, int dx)
{
    const QRect rect = SlidableRowDelegate::contentRect(view->visualRect(view->model()->index(row, 0)));
    const QPoint start(rect.center().x() - dx / 2, rect.center().y());
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, start);
    // Ten small moves imitate a hand, and the last lands exactly on dx. The events are built by
    // hand so that they carry the left button as held down.
    for (int step = 1; step <= 10; ++step) {
        QMouseEvent move(QEvent::MouseMove, start + QPoint(dx * step / 10, 0), view->viewport()->mapToGlobal(start + QPoint(dx * step / 10, 0)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &move);
    }
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, start + QPoint(dx, 0));
}

// This needs a row that is already slid open, as the point is taken from openRow().
QPoint actionCentre(const SlidableListView *view)
{
    return view->actionRect(view->openRow()).center();
}

AlertDialog *confirmDialog(QWidget *root)
{
    AlertDialog *dialog = nullptr;
    // QTRY_VERIFY contains a plain return, which a function returning a pointer can't have, so it
    // runs inside a lambda. If the dialog does not appear in time, the failure is recorded and the
    // caller gets a null pointer.
    [&] { QTRY_VERIFY((dialog = root->findChild<AlertDialog *>(QStringLiteral("deleteConfirmDialog")))); }();
    return dialog;
}

} // namespace RecordFixtures
