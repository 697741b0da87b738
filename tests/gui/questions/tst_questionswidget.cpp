// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuestionFixtures.h"
#include "TestScreens.h"

#include "core/app/Global.h"
#include "core/exam/ShownLabel.h"
#include "core/session/ExamSessionService.h"
#include "gui/navigation/Toast.h"
#include "gui/questions/AnswerRichTextLocalWidget.h"
#include "gui/questions/ChoiceOptionRow.h"
#include "gui/questions/DraggableWidget.h"
#include "gui/questions/HotAreaWidget.h"
#include "gui/questions/MultipleOptionsWidget.h"
#include "gui/questions/QuestionHeader.h"
#include "gui/questions/QuestionImageLoader.h"
#include "gui/questions/QuestionImageView.h"
#include "gui/questions/QuestionPagerController.h"
#include "gui/questions/QuestionRichTextLocalWidget.h"
#include "gui/questions/QuestionSizedBox.h"
#include "gui/questions/QuestionsWidget.h"
#include "gui/questions/SelectAnswerWidget.h"
#include "gui/questions/SingleOptionsWidget.h"
#include "gui/shell/AppRoot.h"
#include "support/AccessibilityCheck.h"

#include <QAccessible>
#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace QuestionFixtures;

namespace {

// The runner's part: a window whose screen holds the question view with its pager controller.
struct Runner
{
    // The tests build a Run first and then pass Global::initExam.exam.Questions here, so the view
    // works on the very question objects that the session changes. The controller gets the session
    // and the screen, and the view gets that controller, so the two meet only through these
    // constructor arguments.
    explicit Runner(const QuestionList &questions)
        : screen(new QWidget)
        , controller(new QuestionPagerController(testSession(), screen))
        , view(new QuestionsWidget(testSession(), controller, questions, screen))
    {
        auto *column = new QVBoxLayout(screen);
        // Without this the style's default margins would take part of the width and the view would
        // not reach the edges of the screen.
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(view);
        root = std::make_unique<AppRoot>(testScreens(), screen);
        root->resize(900, 700);
        root->show();
        // Activation arrives later, through the event loop. Tests that type keys or move the focus
        // therefore wait with qWaitForWindowActive before they go on.
        root->activateWindow();
    }

    // Reads the text of the label itself, so the tests compare what the user sees and not a number
    // held by the session.
    QString position() const { return view->header()->position()->text(); }

    // The sections of the page below the header: "gap N" or the class of each area.
    QStringList sections() const
    {
        // Walks the page's layout from top to bottom, which needs the page to have a QVBoxLayout
        // because the cast is not checked. The gap test comes first: a QuestionSizedBox is a
        // widget too and would otherwise be listed by its class name. A gap of minimum height 20
        // becomes "gap 20". Items without a widget, such as spacers, are left out.
        QStringList shown;
        auto *column = static_cast<QVBoxLayout *>(view->page()->layout());
        for (int i = 0; i < column->count(); ++i) {
            QLayoutItem *item = column->itemAt(i);
            if (auto *gap = qobject_cast<QuestionSizedBox *>(item->widget()))
                shown.append(QStringLiteral("gap %1").arg(gap->minimumHeight()));
            else if (item->widget())
                shown.append(QString::fromLatin1(item->widget()->metaObject()->className()));
        }
        return shown;
    }

    // Members are initialised in the order they are declared. The screen has to come before the
    // controller and the view, which take it as an argument, and the controller before the view.
    QWidget *screen;
    QuestionPagerController *controller;
    QuestionsWidget *view;
    // The only member that Runner itself deletes; the three pointers above are plain and are not
    // released here. It is filled last, once the screen has its layout and its view.
    std::unique_ptr<AppRoot> root;
};

// Index 0 is a single choice with four options, A being correct by default; index 1 is a multiple
// choice with A and C correct; index 2 has code 5 and shows text only. Tests rely on these
// positions and on the length of three.
QuestionList sampleRun()
{
    return {question(0, choices(4)), question(1, choices(4, QStringLiteral("AC"))), question(5)};
}

} // namespace

// The question view: its header, the areas of each question kind, the eye and bookmark buttons
// and the pager that only the runner moves.
class TestQuestionsWidget : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this after each test function and after each of its data rows. A toast from
    // bookmarking would otherwise still be up when the next row starts. The wait ends as soon as
    // the toast is gone and fails after five seconds.
    void cleanup()
    {
        QTRY_VERIFY_WITH_TIMEOUT(Toast::entry() == nullptr, 5000);
    }
    // The last toast's clock runs on after its window is gone: let it end before the process does.
    void cleanupTestCase() { QTest::qWait(Toast::showTimeMs + Toast::fadeOutMs + 100); }

    // Three rules show in the rows. Codes 0 to 3 have input areas of their own, while 5, -1 and an
    // absent code fall back to the question text. The gap just above the answer is 20 with the
    // answer hidden and 5 with it shown. Kinds without a choice list have one more gap of 10 and
    // use AnswerRichTextLocalWidget in place of SelectAnswerWidget. The type is optional so that
    // an absent code stays distinct from code 0.
    void areasOfEachKind_data()
    {
        QTest::addColumn<std::optional<qint64>>("type");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QStringList>("sections");
        QTest::newRow("single, hidden") << std::optional<qint64>(0) << false
            << QStringList{"gap 20", "QuestionRichTextLocalWidget", "SingleOptionsWidget", "gap 20", "SelectAnswerWidget"};
        QTest::newRow("single, shown") << std::optional<qint64>(0) << true
            << QStringList{"gap 20", "QuestionRichTextLocalWidget", "SingleOptionsWidget", "gap 5", "SelectAnswerWidget"};
        QTest::newRow("multiple") << std::optional<qint64>(1) << true
            << QStringList{"gap 20", "QuestionRichTextLocalWidget", "MultipleOptionsWidget", "gap 5", "SelectAnswerWidget"};
        QTest::newRow("drag and drop") << std::optional<qint64>(2) << false
            << QStringList{"gap 20", "DraggableWidget", "gap 10", "gap 20", "AnswerRichTextLocalWidget"};
        QTest::newRow("hot area") << std::optional<qint64>(3) << true
            << QStringList{"gap 20", "HotAreaWidget", "gap 10", "gap 5", "AnswerRichTextLocalWidget"};
        QTest::newRow("code 5: text only") << std::optional<qint64>(5) << true
            << QStringList{"gap 20", "QuestionRichTextLocalWidget", "gap 10", "gap 5", "AnswerRichTextLocalWidget"};
        QTest::newRow("absent code: text only") << std::optional<qint64>() << false
            << QStringList{"gap 20", "QuestionRichTextLocalWidget", "gap 10", "gap 20", "AnswerRichTextLocalWidget"};
        QTest::newRow("negative code: text only") << std::optional<qint64>(-1) << false
            << QStringList{"gap 20", "QuestionRichTextLocalWidget", "gap 10", "gap 20", "AnswerRichTextLocalWidget"};
    }

    void areasOfEachKind()
    {
        QFETCH(std::optional<qint64>, type);
        QFETCH(bool, visible);
        QFETCH(QStringList, sections);
        Run run({question(type, choices(3))});
        // Set before the Runner exists, so the first page is already built in the wanted state and
        // the sections do not depend on a toggle working.
        ExamSessionService::instance().setRevealed(visible);
        Runner runner(Global::initExam.exam.Questions);
        QCOMPARE(runner.sections(), sections);
        QVERIFY(QTest::qWaitForWindowExposed(runner.root.get()));
        QVERIFY_ACCESSIBLE_NAMES(runner.view);
    }

    // A text-only question shows its text, the gap and, with answers shown, "Answer:" and its lines.
    void textOnlyQuestionShowsItsAnswerWhenRevealed()
    {
        Run run({question(5)});
        Runner runner(Global::initExam.exam.Questions);
        auto *answer = qobject_cast<AnswerRichTextLocalWidget *>(runner.view->answerArea());
        QVERIFY(answer && !answer->heading());
        runner.view->header()->eyeButton()->click();
        // The area is fetched again because the click rebuilds the page; the pointer taken before
        // it belongs to the old page.
        answer = qobject_cast<AnswerRichTextLocalWidget *>(runner.view->answerArea());
        QVERIFY(answer->heading());
        // Each text row is written as "T:" and its text, with "|" between rows. The explanation
        // follows the answer as a row of its own.
        QCOMPARE(describeRows(answer->rows()), QStringLiteral("T:The answer.|T:Because."));
    }

    void header()
    {
        Run run(sampleRun());
        // The count comes from the run's record, whatever the question list holds.
        const auto continueWithCount = [](std::optional<qint64> count) {
            const Exam exam = Global::initExam.exam;
            ExamHistory record;
            record.exam_count = count;
            record.not_finish = 1;
            ExamSessionService::instance().ready({.examHistory = record});
            ExamSessionService::instance().continueStart(exam, ExamSetting{});
            ExamSessionService::instance().goTo(2);
        };
        // The list holds three questions and the record says 40. Positions count from zero, so
        // goTo(2) reads as "Question 3 of 40".
        continueWithCount(40);
        Runner runner(Global::initExam.exam.Questions);
        QCOMPARE(runner.position(), QStringLiteral("Question 3 of 40"));
        QCOMPARE(runner.view->header()->position()->font().pixelSize(), 20);
        QVERIFY(runner.view->header()->position()->font().bold());
        QVERIFY(!runner.view->isVisibility());
        QVERIFY(!runner.view->isMarked());

        continueWithCount(std::nullopt);
        // The view exists already, so it is rebuilt to make the header text from the second
        // record. An absent count reads as 0 and does not fall back to the three questions in the
        // list.
        runner.view->rebuild();
        QCOMPARE(runner.position(), QStringLiteral("Question 3 of 0"));
    }

    void eyeButton_data()
    {
        QTest::addColumn<bool>("always");
        QTest::addColumn<bool>("shownAfterOnePress");
        QTest::addColumn<bool>("shownAfterTwoPresses");
        QTest::newRow("toggles") << false << true << false;
        QTest::newRow("alwaysShowAnswer keeps it open") << true << true << true;
    }

    void eyeButton()
    {
        QFETCH(bool, always);
        QFETCH(bool, shownAfterOnePress);
        QFETCH(bool, shownAfterTwoPresses);
        Run run(sampleRun());
        // Both calls take the same flag. The first row starts hidden and goes shown, hidden; the
        // pinned row starts shown and stays shown after both presses.
        ExamSessionService::instance().pinAnswers(always);
        ExamSessionService::instance().setRevealed(always);
        Runner runner(Global::initExam.exam.Questions);
        QSignalSpy changed(runner.view, &QuestionsWidget::questionStateChanged);
        QToolButton *eye = runner.view->header()->eyeButton();

        eye->click();
        QCOMPARE(Global::initExam.examSetting.isShowanswer, shownAfterOnePress);
        QCOMPARE(runner.view->isVisibility(), shownAfterOnePress);
        // A checkable button can flip by itself when clicked, so its state is compared as well as
        // the setting. In the pinned row this shows that the button is still down after a press
        // that changed nothing.
        QCOMPARE(eye->isChecked(), shownAfterOnePress);
        // The summary has no user answer label while answers are hidden, so the pointer itself
        // tells the state. The area is asked for anew after each press because the page is
        // rebuilt.
        QCOMPARE(bool(qobject_cast<SelectAnswerWidget *>(runner.view->answerArea())->userAnswerLabel()), shownAfterOnePress);
        eye->click();
        QCOMPARE(Global::initExam.examSetting.isShowanswer, shownAfterTwoPresses);
        QCOMPARE(eye->isChecked(), shownAfterTwoPresses);
        QCOMPARE(bool(qobject_cast<SelectAnswerWidget *>(runner.view->answerArea())->userAnswerLabel()), shownAfterTwoPresses);
        // One signal for each press in both rows, so a listener hears of a press even when the pin
        // leaves the answer open.
        QCOMPARE(changed.count(), 2);
    }

    // Marking twice shows "Marked" then "Mark removed" and leaves the mark as it was.
    void bookmarkButton()
    {
        Run run(sampleRun());
        // Starting on the second question lets the checks below tell whether the mark goes to the
        // current question or merely to the first.
        ExamSessionService::instance().goTo(1);
        Runner runner(Global::initExam.exam.Questions);
        QVERIFY(QTest::qWaitForWindowExposed(runner.root.get()));
        QSignalSpy changed(runner.view, &QuestionsWidget::questionStateChanged);
        QToolButton *mark = runner.view->header()->markButton();

        mark->click();
        QVERIFY(Global::initExam.exam.Questions.at(1)->marked);
        QVERIFY(!Global::initExam.exam.Questions.at(0)->marked);
        QVERIFY(runner.view->isMarked());
        QVERIFY(mark->isChecked());
        QVERIFY(Toast::entry());
        QCOMPARE(Toast::message(), QStringLiteral("Marked"));

        mark->click();
        QVERIFY(!Global::initExam.exam.Questions.at(1)->marked);
        QVERIFY(!runner.view->isMarked());
        // The second message is in place at once, without waiting for the first toast to run out.
        QCOMPARE(Toast::message(), QStringLiteral("Mark removed"));
        QCOMPARE(changed.count(), 2);
    }

    void headerButtonsAreNamedWithTheirShortcut()
    {
        Run run(sampleRun());
        Runner runner(Global::initExam.exam.Questions);
        // Shortcuts reach only an active window, so without this wait the key sequences below
        // could go nowhere.
        QVERIFY(QTest::qWaitForWindowActive(runner.root.get()));
        QToolButton *eye = runner.view->header()->eyeButton();
        QToolButton *mark = runner.view->header()->markButton();
        QCOMPARE(QAccessible::queryAccessibleInterface(mark)->text(QAccessible::Name), QStringLiteral("Mark question"));
        QCOMPARE(QAccessible::queryAccessibleInterface(eye)->text(QAccessible::Name), QStringLiteral("Show or hide the answer"));
        // The tooltip is compared in the platform's own notation, so the same check holds where
        // modifier keys are written differently.
        QVERIFY(mark->toolTip().contains(QuestionHeader::markShortcut().toString(QKeySequence::NativeText)));
        QVERIFY(eye->toolTip().contains(QuestionHeader::eyeShortcut().toString(QKeySequence::NativeText)));

        // The keys go to the window and not to the button, which shows that the shortcut works
        // wherever the focus is.
        QTest::keySequence(runner.root.get(), QuestionHeader::markShortcut());
        QVERIFY(Global::initExam.exam.Questions.at(0)->marked);
        QTest::keySequence(runner.root.get(), QuestionHeader::eyeShortcut());
        QVERIFY(Global::initExam.examSetting.isShowanswer);
        // Asked through the accessible interface, because a screen reader takes the state from
        // there. The mark was set before the eye shortcut rebuilt the page, so this also shows
        // that it survives that.
        QVERIFY(QAccessible::queryAccessibleInterface(mark)->state().checked);

        // Enter and Space press the focused button.
        mark->setFocus();
        QTRY_VERIFY(mark->hasFocus());
        // The shortcut above left the question marked, so Return takes the mark off and Space puts
        // it back.
        QTest::keyClick(mark, Qt::Key_Return);
        QVERIFY(!Global::initExam.exam.Questions.at(0)->marked);
        QTest::keyClick(mark, Qt::Key_Space);
        QVERIFY(Global::initExam.exam.Questions.at(0)->marked);
    }

    // The pager follows the run session: each page shows the question at its position.
    void pagerFollowsTheSession()
    {
        Run run(sampleRun());
        Runner runner(Global::initExam.exam.Questions);
        // Comparing the raw pointers checks that the view shows the session's own object and not a
        // copy with the same content.
        QCOMPARE(runner.view->shownQuestion().get(), Global::initExam.exam.Questions.at(0).get());

        ExamSessionService::instance().goTo(1);
        QCOMPARE(runner.view->shownQuestion().get(), Global::initExam.exam.Questions.at(1).get());
        QCOMPARE(runner.position(), QStringLiteral("Question 2 of 3"));
        QVERIFY(qobject_cast<MultipleOptionsWidget *>(runner.view->answerInputArea()));

        // One page is built at a time.
        QCOMPARE(runner.view->findChildren<QuestionRichTextLocalWidget *>().size(), 1);
        QCOMPARE(runner.view->findChildren<ChoiceOptionRow *>().size(), 4);

        // Beyond the list: the last question.
        ExamSessionService::instance().goTo(7);
        // The session keeps the 7 as it was given; it is the view that falls back to index 2, the
        // last of the three.
        QCOMPARE(Global::initExam.currentQuestion, 7);
        QCOMPARE(runner.view->shownQuestion().get(), Global::initExam.exam.Questions.at(2).get());
    }

    // A choice typed anywhere in the view chooses it; the summary follows at the next rebuild.
    void choosingFromTheHeader()
    {
        Run run(sampleRun());
        Runner runner(Global::initExam.exam.Questions);
        QVERIFY(QTest::qWaitForWindowActive(runner.root.get()));
        QSignalSpy answered(runner.view, &QuestionsWidget::answerChanged);
        runner.view->header()->eyeButton()->setFocus();
        QTRY_VERIFY(runner.view->header()->eyeButton()->hasFocus());
        // The key is sent to a header button, outside the list of options, and still selects
        // option C there.
        QTest::keyClick(runner.view->header()->eyeButton(), Qt::Key_C);
        QCOMPARE(ShownLabel::of(Global::initExam.exam.Questions.at(0)->selectedOption.value()), QStringLiteral("C"));
        QCOMPARE(answered.count(), 1);

        // Opens the answer and rebuilds the page, and the new summary picks up the C chosen
        // before. The correct answer is A, the default of the sample question.
        runner.view->toggleAnswerVisibility();
        auto *summary = qobject_cast<SelectAnswerWidget *>(runner.view->answerArea());
        QCOMPARE(summary->userAnswerLabel()->text(), QStringLiteral("C"));
        QCOMPARE(summary->correctAnswerLabel()->text(), QStringLiteral("A"));
    }

    // A toggle rebuilds the page but keeps the focused choice, so the keyboard user stays put.
    void toggleKeepsTheFocusedChoice()
    {
        Run run(sampleRun());
        Runner runner(Global::initExam.exam.Questions);
        QVERIFY(QTest::qWaitForWindowActive(runner.root.get()));
        // Rows count from zero, so this is the third option.
        runner.view->options()->focusRow(2);
        QTRY_COMPARE(runner.view->options()->focusedRow(), 2);
        QTest::keySequence(runner.root.get(), QuestionHeader::eyeShortcut());
        QVERIFY(Global::initExam.examSetting.isShowanswer);
        // The options are fetched again, because the rows that had the focus went with the old
        // page. What is kept is the row's index, not the widget.
        QCOMPARE(runner.view->options()->focusedRow(), 2);
    }

    // Questions with nothing in them, and an empty run, show what they can.
    void badInput_data()
    {
        QTest::addColumn<std::optional<qint64>>("type");
        QTest::newRow("single") << std::optional<qint64>(0);
        QTest::newRow("multiple") << std::optional<qint64>(1);
        QTest::newRow("drag and drop") << std::optional<qint64>(2);
        QTest::newRow("hot area") << std::optional<qint64>(3);
        QTest::newRow("text only") << std::optional<qint64>();
    }

    void badInput()
    {
        QFETCH(std::optional<qint64>, type);
        // Only the type is set: no texts, no choices and no answer. Each kind of page then has to
        // be built from default values alone.
        auto bare = std::make_shared<Questions>();
        bare->QuestionType = type;
        Run run({bare});
        ExamSessionService::instance().pinAnswers(true);
        Runner runner(Global::initExam.exam.Questions);
        QVERIFY(QTest::qWaitForWindowExposed(runner.root.get()));
        runner.view->toggleMark();
        runner.view->toggleAnswerVisibility();
        QTest::keyClicks(runner.view, QStringLiteral("a1"));
        // The calls above have no expected results of their own. A row passes when they all
        // return, including the letter and digit typed with no option to match, and the question
        // area is still there.
        QVERIFY(runner.view->questionArea());
    }

    // The pictures of the questions next to the shown one are decoded ahead, each once, once the
    // page has been painted; a move that comes before its picture is ready still shows it.
    void neighbouringPicturesAreDecodedAhead()
    {
        // Builds a choice question whose text is one line of words and one picture line, so its
        // page holds exactly one picture.
        const auto pictured = [](int n) {
            return question(0, choices(2), QStringLiteral("Look:<br/><img src=\"[HTTPPATH]q%1.png\" />").arg(n));
        };
        Run run({pictured(1), pictured(2), pictured(3), pictured(4), question(0, choices(2))});
        // Each picture gets its own width, so a size tells which one is shown: 101 is q1.png and
        // 104 is q4.png.
        for (int n = 1; n <= 4; ++n)
            run.picture(QStringLiteral("q%1.png").arg(n), QSize(100 + n, 50));
        // An invalid size stands for no picture and also for more than one, so comparing with a
        // real size checks that the page holds a single picture too.
        const auto shownPicture = [](const Runner &runner) {
            const QList<QuestionImageView *> views = runner.view->page()->findChildren<QuestionImageView *>();
            return views.size() == 1 ? views.first()->sizeHint() : QSize();
        };

        Runner runner(Global::initExam.exam.Questions);
        QCOMPARE(shownPicture(runner), QSize(101, 50));
        // Two decodes: q1 for the page itself and q2 for its only neighbour. The second happens in
        // the background, hence the waiting comparison.
        QTRY_COMPARE(QuestionImageLoader::decodeCount(), quint64(2));

        ExamSessionService::instance().goTo(1);
        QCOMPARE(shownPicture(runner), QSize(102, 50));
        // Nothing is decoded ahead before the new page has been painted.
        QCOMPARE(QuestionImageLoader::pendingCount(), 0);
        QTRY_COMPARE(QuestionImageLoader::decodeCount(), quint64(3));

        // Two moves at once: the second one's picture may still be decoding when it is shown.
        for (int page : {2, 3}) {
            ExamSessionService::instance().goTo(page);
        }
        // Index 3 shows q4, 104 wide, at once and without a wait. The count is then exactly 4, so
        // a decode already under way was not done a second time.
        QCOMPARE(shownPicture(runner), QSize(104, 50));
        QCOMPARE(QuestionImageLoader::decodeCount(), quint64(4));

        // Back to pictures already decoded; the question without a picture shows none.
        for (int page : {2, 4}) {
            ExamSessionService::instance().goTo(page);
        }
        // Index 4 has no picture, so the helper gives the invalid size. The neighbours passed on
        // the way were all decoded earlier, which keeps the count at 4 with nothing pending.
        QCOMPARE(shownPicture(runner), QSize());
        QCOMPARE(QuestionImageLoader::decodeCount(), quint64(4));
        QCOMPARE(QuestionImageLoader::pendingCount(), 0);
    }

    void emptyRun()
    {
        Run run;
        Runner runner({});
        QVERIFY(runner.view->page());
        // There is still a page, but no question area in it, so code that uses questionArea() must
        // be ready for null.
        QVERIFY(!runner.view->questionArea());
        runner.view->toggleMark();
        runner.view->toggleAnswerVisibility();
        QVERIFY(!runner.view->isMarked());
        // The position is the index plus one even with no questions, and the count is 0.
        QCOMPARE(runner.position(), QStringLiteral("Question 1 of 0"));
    }
};

// Supplies main() and, in a widgets test, the QApplication. The generated moc file has to be
// included after it because the class with Q_OBJECT is declared in this source and not in a
// header.
QTEST_MAIN(TestQuestionsWidget)
#include "tst_questionswidget.moc"
