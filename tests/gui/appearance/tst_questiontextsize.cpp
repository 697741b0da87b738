// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunFixture.h"
#include "RunScreenTest.h"
#include "TestScreens.h"

#include "core/app/Global.h"
#include "gui/navigation/Navigator.h"
#include "gui/questions/ChoiceOptionRow.h"
#include "gui/questions/QuestionsWidget.h"
#include "gui/questions/QuestionTextSize.h"
#include "gui/questions/RichTextRows.h"
#include "gui/runs/TestMainPage.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/ScreenFactory.h"

#include <QLabel>
#include <QtTest>

using namespace RunFixture;

// Checks the size of question text, a percentage kept by QuestionTextSize and stored in
// Global::prefs: how it steps, how it is read at a start, and how keys change it on an open
// runner. The first two tests need no window; the last sends keys to the runner and reads the
// fonts of its labels. The percentage outlives a single test, so each one first sets its own
// starting value.
class TestQuestionTextSize : public RunScreenTest
{
    Q_OBJECT

private slots:
    // From a stored size, a number of steps up (positive) or down (negative) ends at a size
    // within 80 to 200 %.
    void stepsStayWithinTheLimits_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("expected");
        QTest::newRow("one up") << 100 << 1 << 110;
        QTest::newRow("one down") << 100 << -1 << 90;
        QTest::newRow("down to the smallest") << 100 << -2 << 80;
        // One step is 10 points, so five steps down from 100 would give 50; the size stops at 80.
        QTest::newRow("below the smallest") << 100 << -5 << 80;
        QTest::newRow("up to the largest") << 150 << 5 << 200;
        // Twenty steps would give 350, which is held at 200, while the row above reaches 200
        // exactly: 150 + 5 * 10.
        QTest::newRow("beyond the largest") << 150 << 20 << 200;
    }

    void stepsStayWithinTheLimits()
    {
        QFETCH(int, start);
        QFETCH(int, steps);
        QFETCH(int, expected);
        QuestionTextSize::setPercent(start);
        // The absolute value gives the number of calls, and the sign picks the direction.
        for (int i = 0; i < std::abs(steps); ++i)
            steps > 0 ? QuestionTextSize::enlarge() : QuestionTextSize::shrink();
        QCOMPARE(QuestionTextSize::percent(), expected);
        // reset() returns the size it sets, so this checks the result and leaves the usual size
        // behind.
        QCOMPARE(QuestionTextSize::reset(), 100);
    }

    // The size outlives the program: a new start reads it; a stored value out of range or
    // unreadable counts as the usual size.
    void sizeIsRememberedAcrossStarts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("enlarged") << "130" << 130;
        QTest::newRow("smallest") << "80" << 80;
        // A stored value out of range is not pulled to the nearest limit as a step is: 900 gives
        // 100, not 200.
        QTest::newRow("too large") << "900" << 100;
        QTest::newRow("too small") << "10" << 100;
        QTest::newRow("not a number") << "big" << 100;
    }

    void sizeIsRememberedAcrossStarts()
    {
        QFETCH(QString, stored);
        QFETCH(int, expected);
        // Writing the preference as text, not through setPercent(), allows values such as "big"
        // that no int could carry. It has to be stored before init(), which plays the part of a
        // new start.
        QVERIFY(Global::prefs->setString(QuestionTextSize::key, stored));
        Global::init();
        QCOMPARE(QuestionTextSize::percent(), expected);
    }

    // Ctrl+Plus, Ctrl+Minus and Ctrl+0 on an open runner resize the question's text and the
    // choices at once.
    void keysResizeTheOpenPage()
    {
        QuestionTextSize::reset();
        startRun(importRow(singleChoiceExam(1)), {false, 1, 1, false});
        m_root = std::make_unique<AppRoot>(testScreens(), testScreens().testMainPage());
        m_root->resize(1000, 700);
        m_root->show();
        QVERIFY(QTest::qWaitForWindowActive(m_root.get()));
        auto *runner = qobject_cast<TestMainPage *>(m_root->navigator()->current());
        runner->clock()->stop();
        auto *page = runner->findChild<QuestionsWidget *>();
        QLabel *text = page->findChild<QLabel *>(QStringLiteral("richTextLine"));
        QLabel *choiceLabel = page->findChild<QLabel *>(QStringLiteral("choiceLabel"));
        QVERIFY(text && choiceLabel);
        QCOMPARE(text->font().pixelSize(), RichTextRows::textPixelSize);
        // The height of one line at the usual size is noted before any key is sent, for the
        // comparison after enlarging.
        const int usualLine = text->fontMetrics().height();

        QTest::keyClick(runner, Qt::Key_Plus, Qt::ControlModifier);
        // Plus and equals share a key on many keyboards, so Ctrl+= has to enlarge too: 100 to 110
        // with the first key, 120 with this one.
        QTest::keyClick(runner, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(QuestionTextSize::percent(), 120);
        QCOMPARE(text->font().pixelSize(), qRound(RichTextRows::textPixelSize * 1.2));
        QCOMPARE(choiceLabel->font().pixelSize(), qRound(ChoiceOptionRow::labelPixelSize * 1.2));
        // Changing the pixel size must not lose the label's bold weight.
        QVERIFY(choiceLabel->font().bold());
        QVERIFY(text->minimumHeight() > usualLine);

        QTest::keyClick(runner, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(QuestionTextSize::percent(), 110);
        // Sent at 110, not at the usual size, so the return to 100 is a real change.
        QTest::keyClick(runner, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(QuestionTextSize::percent(), 100);
        QCOMPARE(text->font().pixelSize(), RichTextRows::textPixelSize);
        // Going back to the usual size is stored as "100"; the preference is not removed.
        QCOMPARE(Global::prefs->getString(QuestionTextSize::key), std::optional<QString>(QStringLiteral("100")));
    }
};

QTEST_MAIN(TestQuestionTextSize)
#include "tst_questiontextsize.moc"
