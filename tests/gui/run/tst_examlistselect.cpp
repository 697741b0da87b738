// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunFixture.h"
#include "RunScreenTest.h"
#include "TestScreens.h"

#include "core/app/Global.h"
#include "core/l10n/S.h"
#include "core/session/ExamSessionService.h"
#include "gui/navigation/Navigator.h"
#include "gui/runs/ExamListSelect.h"
#include "gui/runs/ExamListSelectDelegate.h"
#include "gui/runs/ExamListSelectModel.h"
#include "gui/runs/TestMainPage.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/widgets/SegmentBar.h"
#include "support/AccessibilityCheck.h"
#include "support/TestEnvironment.h"

#include "gui/widgets/SegmentButton.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QProxyStyle>
#include <QtTest>

using namespace RunFixture;

namespace {

// Tests the question navigator that opens over a running exam: what its rows list under each
// filter, and how a click, a key or a dismissal changes the run. A test first starts a run, then
// openNavigator() shows the runner at a given position and opens the panel. The run lives in
// Global::initExam and the session service, not in the window, so a test can open a second window
// on the same run. Choosing a row closes the panel and moves the run to that row's position;
// closing it in another way leaves the position alone. The answer summary and the segment bar are
// also tested by themselves, without a run.
QStringList listedIds(const ExamListSelect *navigator)
{
    QStringList ids;
    const ExamListSelectModel *model = navigator->model();
    for (int row = 0; row < model->rowCount(); ++row)
        ids.append(model->index(row).data().toString());
    return ids;
}

// Both ends are included: idRange(10, 40) gives 31 texts, "10" to "40".
QStringList idRange(int first, int last)
{
    QStringList ids;
    for (int id = first; id <= last; ++id)
        ids.append(QString::number(id));
    return ids;
}

// The point is in the coordinates of the list's viewport, so clicks have to be sent to the
// viewport and not to the list. Without onArrow it lies 40 pixels from the row's left edge, away
// from the arrow's rectangle that the delegate reports.
QPoint rowPoint(const ExamListSelect *navigator, int row, bool onArrow = false)
{
    const QRect rect = navigator->listView()->visualRect(navigator->model()->index(row));
    return onArrow ? ExamListSelectDelegate::arrowRect(rect).center() : QPoint(rect.left() + 40, rect.center().y());
}

} // namespace

// The set-up and clean-up slots come from RunScreenTest, which also owns m_root. A new root
// assigned to m_root deletes the old one, and with it the pages and navigators inside, so pointers
// from an earlier openNavigator() must not be used after the next call.
class TestExamListSelect : public RunScreenTest
{
    Q_OBJECT

private slots:
    void answerSummary_data();
    void answerSummary();
    void filters_data();
    void filters();
    void tappingARowOfAFileOrderRun();
    void tappingShowsTheTappedQuestionOfAShuffledRun();
    void arrowDoesNothing_data();
    void arrowDoesNothing();
    void keyboardChoosesARow();
    void dismissal();
    void segmentBar();
    void rowsAndControlsHaveNames();

private:
    // The runner on the current run, at question `current` (index), with its navigator open.
    ExamListSelect *openNavigator(qint64 current);

};

// Needs a run started by startRun(). The position counts from 0, so 9 stands for the tenth
// question. Gives null if no navigator was found, which is why callers verify the result before
// they use it.
ExamListSelect *TestExamListSelect::openNavigator(qint64 current)
{
    m_root = std::make_unique<AppRoot>(testScreens(), testScreens().testMainPage());
    // A fixed size keeps the layout steady for clicks at set points, such as (10, 300) beside the
    // panel in dismissal().
    m_root->resize(1000, 700);
    m_root->show();
    auto *runner = qobject_cast<TestMainPage *>(m_root->navigator()->current());
    // Stopped before the waits below, so the runner's clock does not run on while a test looks at
    // the page.
    runner->clock()->stop();
    runner->_jumpToQuestion(int(current));
    runner->navigatorButton()->click();
    ExamListSelect *navigator = nullptr;
    // Searches again on each pass, since the navigator may not exist yet when the button's click
    // returns.
    if (!QTest::qWaitFor([&] { return (navigator = runner->findChild<ExamListSelect *>()) && navigator->isVisible(); }))
        qWarning("openNavigator: the navigator did not show");
    return navigator;
}

void TestExamListSelect::answerSummary_data()
{
    QTest::addColumn<qint64>("type");
    QTest::addColumn<QStringList>("chosen"); // labels chosen, in order
    QTest::addColumn<QString>("answer");
    QTest::newRow("single, answered") << qint64(0) << QStringList{"B"} << "B";
    QTest::newRow("single, unanswered") << qint64(0) << QStringList{} << "-";
    // With several choices a space follows each label, the last one included, so the expected text
    // ends in a space. A single choice has none.
    QTest::newRow("multiple, A and C") << qint64(1) << QStringList{"A", "C"} << "A C ";
    QTest::newRow("multiple, unanswered") << qint64(1) << QStringList{} << "-";
    // An option is chosen here but its label is empty, and that must read like no answer at all.
    QTest::newRow("multiple, labels empty") << qint64(1) << QStringList{""} << "-";
    QTest::newRow("hot area") << qint64(3) << QStringList{} << "-";
    // A question of this kind shows "-" even when an option is stored in it.
    QTest::newRow("text only") << qint64(7) << QStringList{"A"} << "-";
}

void TestExamListSelect::answerSummary()
{
    QFETCH(qint64, type);
    QFETCH(QStringList, chosen);
    QFETCH(QString, answer);
    Questions question;
    question.QuestionType = type;
    // Type 0 keeps its choice in selectedOption; the other types collect theirs in
    // selectedOptions, in the order given. The options are marked as not correct throughout,
    // because the summary reports what was chosen and not whether it was right.
    for (const QString &label : chosen) {
        if (type == 0)
            question.selectedOption = choice(label, false);
        else
            question.selectedOptions.append(choice(label, false));
    }
    QCOMPARE(question.answer(), answer);
}

void TestExamListSelect::filters_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("highlightedRow");
    // After the run moved to question 20 while the navigator is open.
    QTest::addColumn<QStringList>("idsAfterMove");
    QTest::addColumn<int>("highlightedRowAfterMove");
    // Row and position are the same thing under this filter: question 10 is row 9, and after the
    // move question 20 is row 19.
    QTest::newRow("All") << 0 << idRange(1, 40) << 9 << idRange(1, 40) << 19;
    // Nothing is answered, so the list runs from the current question to the end: 10 to 40 at
    // first, 20 to 40 after the move. A highlighted row of -1 matches no row, so the test then
    // demands that none is highlighted.
    QTest::newRow("Incomplete") << 1 << idRange(10, 40) << -1 << idRange(20, 40) << -1;
    // Marks do not depend on the position, so the move leaves this list as it was.
    QTest::newRow("Marked") << 2 << QStringList{"3", "12", "33"} << -1 << QStringList{"3", "12", "33"} << -1;
}

void TestExamListSelect::filters()
{
    QFETCH(int, filter);
    QFETCH(QStringList, ids);
    QFETCH(int, highlightedRow);
    QFETCH(QStringList, idsAfterMove);
    QFETCH(int, highlightedRowAfterMove);
    startRun(importRow(singleChoiceExam(40)), {false, 1, 40, false});
    // Indexes from 0 in file order, so the marked questions have the IDs 3, 12 and 33. They are
    // marked before the navigator opens.
    for (int index : {2, 11, 32})
        Global::initExam.exam.Questions[index]->marked = true;
    ExamListSelect *navigator = openNavigator(9); // question 10
    QVERIFY(navigator);
    navigator->segmentBar()->segment(filter)->click();
    QCOMPARE(navigator->filterIndex(), filter);
    QCOMPARE(listedIds(navigator), ids);
    // Checks the rows without a highlight too, so a second highlighted row would fail.
    for (int row = 0; row < navigator->model()->rowCount(); ++row)
        QCOMPARE(navigator->model()->index(row).data(ExamListSelectModel::HighlightRole).toBool(), row == highlightedRow);

    // The rows follow the run's position, which has one source: the run session.
    ExamSessionService::instance().goTo(19);
    // Compared without waiting: the model has to be up to date by the time goTo() returns.
    QCOMPARE(listedIds(navigator), idsAfterMove);
    for (int row = 0; row < navigator->model()->rowCount(); ++row)
        QCOMPARE(navigator->model()->index(row).data(ExamListSelectModel::HighlightRole).toBool(),
                 row == highlightedRowAfterMove);
}

void TestExamListSelect::tappingARowOfAFileOrderRun()
{
    startRun(importRow(singleChoiceExam(40)), {false, 1, 40, false});
    ExamListSelect *navigator = openNavigator(9);
    QVERIFY(navigator);
    // The answer is revealed on question 10 so that the check further down can show that moving to
    // another question hides it again.
    ExamSessionService::instance().setRevealed(true);
    QTest::mouseClick(navigator->listView()->viewport(), Qt::LeftButton, {}, rowPoint(navigator, 24));
    // The panel is looked up until it is gone from the object tree, not merely hidden, because it
    // may be deleted after the click has returned.
    QTRY_VERIFY(!m_root->findChild<ExamListSelect *>());
    QCOMPARE(Global::initExam.currentQuestion, 24);
    // In file order row 24, index 24 and ID 25 belong together, and the label counts from 1: "25 /
    // 40".
    QCOMPARE(Global::initExam.exam.Questions[24]->ID, std::optional<qint64>(25));
    QVERIFY(!Global::initExam.examSetting.isShowanswer);
    auto *runner = qobject_cast<TestMainPage *>(m_root->navigator()->current());
    QCOMPARE(runner->progressLabel()->text(), QStringLiteral("25 / 40"));
}

// The row's own question is shown, whatever its ID: ID - 1 would be another question here, or
// beyond this run of 10.
void TestExamListSelect::tappingShowsTheTappedQuestionOfAShuffledRun()
{
    // The range 31 to 40 leaves 10 questions, and the shuffle puts them in an order the test
    // cannot know. The row of ID 37 is therefore looked up in the list; 37 - 1 = 36 would lie
    // outside the positions 0 to 9.
    startRun(importRow(singleChoiceExam(40)), {true, 31, 40, false});
    ExamListSelect *navigator = openNavigator(0);
    QVERIFY(navigator);
    const QStringList ids = listedIds(navigator);
    const int row = int(ids.indexOf(QStringLiteral("37")));
    // indexOf() gives -1 when the ID is not listed, which must not reach rowPoint().
    QVERIFY(row >= 0);
    QTest::mouseClick(navigator->listView()->viewport(), Qt::LeftButton, {}, rowPoint(navigator, row));
    QTRY_VERIFY(!m_root->findChild<ExamListSelect *>());
    QCOMPARE(Global::initExam.currentQuestion, row);
    QCOMPARE(Global::initExam.exam.Questions[row]->ID, std::optional<qint64>(37));

    // Incomplete: the questions from the current position on, by position.
    navigator = openNavigator(row);
    navigator->segmentBar()->segment(1)->click();
    // If 37 stood at row 4, this expects the six IDs from row 4 on, in shuffled order. A filter
    // that compared IDs with the position would list others.
    QCOMPARE(listedIds(navigator), ids.mid(row));
}

namespace {

// A desktop set to open items on a single click.
class SingleClickStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *returned) const override
    {
        // Answers this one hint and passes the others on, so the list otherwise looks and behaves
        // as under the usual style.
        if (hint == QStyle::SH_ItemView_ActivateItemOnSingleClick)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

void TestExamListSelect::arrowDoesNothing_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("click") << "click";
    QTest::newRow("double click") << "double";
    QTest::newRow("click on a desktop that opens on one") << "single";
}

// Uses the arrow first and then the row in the same way. The second half shows that this kind of
// click does reach the list, so the silence of the first half comes from the arrow.
void TestExamListSelect::arrowDoesNothing()
{
    QFETCH(QString, way);
    startRun(importRow(singleChoiceExam(10)), {false, 1, 10, false});
    ExamListSelect *navigator = openNavigator(0);
    QVERIFY(navigator);
    if (way == u"single") {
        auto *style = new SingleClickStyle;
        // QWidget::setStyle() does not take ownership, so the list is made the parent and the
        // style goes away with it.
        style->setParent(navigator->listView());
        navigator->listView()->setStyle(style);
    }
    QWidget *viewport = navigator->listView()->viewport();
    if (way == u"double")
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, rowPoint(navigator, 6, true));
    else
        QTest::mouseClick(viewport, Qt::LeftButton, {}, rowPoint(navigator, 6, true));
    // Nothing is expected to happen, so there is no condition to wait for. The pause gives a late
    // reaction time to show up before the checks.
    QTest::qWait(50);
    QVERIFY(navigator->isVisible());
    QCOMPARE(Global::initExam.currentQuestion, 0);
    // The row itself, activated the same way, is chosen.
    if (way == u"double")
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, rowPoint(navigator, 6));
    else
        QTest::mouseClick(viewport, Qt::LeftButton, {}, rowPoint(navigator, 6));
    QTRY_VERIFY(!m_root->findChild<ExamListSelect *>());
    QCOMPARE(Global::initExam.currentQuestion, 6);
}

// From row 3 two steps down and one up lead to row 4, and Return chooses it. Moving through rows
// must not move the run by itself; the final position comes from Return.
void TestExamListSelect::keyboardChoosesARow()
{
    startRun(importRow(singleChoiceExam(10)), {false, 1, 10, false});
    ExamListSelect *navigator = openNavigator(3);
    QVERIFY(navigator);
    // Key presses need the list to have focus, which may arrive a little after the panel becomes
    // visible.
    QTRY_VERIFY(navigator->listView()->hasFocus());
    QCOMPARE(navigator->listView()->currentIndex().row(), 3);
    QTest::keyClick(navigator->listView(), Qt::Key_Down);
    QTest::keyClick(navigator->listView(), Qt::Key_Down);
    QTest::keyClick(navigator->listView(), Qt::Key_Up);
    QTest::keyClick(navigator->listView(), Qt::Key_Return);
    QTRY_VERIFY(!m_root->findChild<ExamListSelect *>());
    QCOMPARE(Global::initExam.currentQuestion, 4);
}

void TestExamListSelect::dismissal()
{
    startRun(importRow(singleChoiceExam(10)), {false, 1, 10, false});
    ExamListSelect *navigator = openNavigator(2);
    QVERIFY(navigator);
    // Beside the panel: the transparent layer closes it.
    QTest::mouseClick(navigator, Qt::LeftButton, {}, QPoint(10, 300));
    QTRY_VERIFY(!m_root->findChild<ExamListSelect *>());

    // The first navigator is gone by now; this opens a new window on the same run, again at
    // position 2.
    navigator = openNavigator(2);
    navigator->backButton()->click();
    QTRY_VERIFY(!m_root->findChild<ExamListSelect *>());

    // A panel that may not be dismissed ignores Escape, not its back arrow.
    auto *fixed = new ExamListSelect(testSession(), false, {}, m_root->navigator()->current());
    // Built directly with the current page as parent, so that dismissal can be turned off and
    // findChild() on the root still finds it.
    fixed->open();
    QTest::keyClick(fixed, Qt::Key_Escape);
    QVERIFY(fixed->isVisible());
    fixed->backButton()->click();
    QTRY_VERIFY(!m_root->findChild<ExamListSelect *>());
    // Three ways of closing, and none has moved the run from position 2.
    QCOMPARE(Global::initExam.currentQuestion, 2);
}

void TestExamListSelect::segmentBar()
{
    SegmentBar bar({"All", "Incomplete", "Marked"});
    QSignalSpy changed(&bar, &SegmentBar::onChanged);
    bar.show();
    bar.segment(0)->click(); // the selected one: nothing
    QCOMPARE(changed.count(), 0);
    bar.segment(2)->click();
    QCOMPARE(changed.count(), 1);
    // takeFirst() also empties the spy, so the counts below start from 0 again.
    QCOMPARE(changed.takeFirst().at(0).toInt(), 2);
    QVERIFY(bar.segment(2)->isChecked());
    QVERIFY(!bar.segment(0)->isChecked());
    // Left moves from 2 to 1, then to 0, and a further Left at the first segment neither wraps
    // round nor signals. That makes two signals for three key presses.
    QTest::keyClick(bar.segment(2), Qt::Key_Left);
    QCOMPARE(bar.selectedIndex(), 1);
    QTest::keyClick(bar.segment(1), Qt::Key_Left);
    QTest::keyClick(bar.segment(0), Qt::Key_Left);
    QCOMPARE(bar.selectedIndex(), 0);
    QCOMPARE(changed.count(), 2);

    // One choice of three, as a screen reader finds it: radio buttons, each chosen by its own
    // Press or Toggle, and the chosen one stays chosen.
    for (int i = 0; i < bar.count(); ++i) {
        // Qt keeps these interfaces in its own cache, so the test does not delete them.
        QAccessibleInterface *segment = QAccessible::queryAccessibleInterface(bar.segment(i));
        QCOMPARE(segment->role(), QAccessible::RadioButton);
        QCOMPARE(segment->text(QAccessible::Name), (QStringList{"All", "Incomplete", "Marked"}).at(i));
        QCOMPARE(bool(segment->state().checked), i == 0);
    }
    QAccessibleInterface *marked = QAccessible::queryAccessibleInterface(bar.segment(2));
    marked->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(bar.selectedIndex(), 2);
    QCOMPARE(changed.count(), 3);
    QVERIFY(!bar.segment(0)->isChecked());
    // Toggling the chosen segment once more must not clear it, as one segment stays chosen. The
    // count of 4 at the end shows that this second toggle sent no signal: 3 after the first
    // toggle, 4 after the press.
    marked->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(bar.selectedIndex(), 2);
    QVERIFY(bar.segment(2)->isChecked());
    QAccessibleInterface *incomplete = QAccessible::queryAccessibleInterface(bar.segment(1));
    incomplete->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Polled, because a press through the accessibility interface may take effect after the call
    // has returned, unlike the toggles above.
    QTRY_COMPARE(bar.selectedIndex(), 1);
    QCOMPARE(changed.count(), 4);

    // A bar without labels must be possible to build and simply has no segments.
    SegmentBar empty({});
    QCOMPARE(empty.count(), 0);
}

void TestExamListSelect::rowsAndControlsHaveNames()
{
    startRun(importRow(examOfKinds(12)), {false, 1, 12, false});
    // Index 1 is question 2, a multiple choice one in the cycle of kinds. It is answered before
    // the navigator opens, and its row is then read as "A C", without the trailing space that
    // answer() leaves.
    RunFixture::answerCorrectly(*Global::initExam.exam.Questions[1]);
    ExamListSelect *navigator = openNavigator(0);
    QVERIFY(navigator);
    QVERIFY_ACCESSIBLE_NAMES(navigator);
    QCOMPARE(navigator->model()->index(1).data(Qt::AccessibleTextRole).toString(), QStringLiteral("No. 2, Answer: A C"));
}

QTEST_MAIN(TestExamListSelect)
#include "tst_examlistselect.moc"
