// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordFixtures.h"
#include "ScreenSteps.h"
#include "TestScreens.h"

#include "core/app/Global.h"
#include "core/l10n/S.h"
#include "core/store/DbHelper.h"
#include "gui/navigation/Navigator.h"
#include "gui/records/ChartDays.h"
#include "gui/records/ExamHistoryPage.h"
#include "gui/records/ExamHistoryWidget.h"
#include "gui/records/LineChartCanvas.h"
#include "gui/records/ProgressChart.h"
#include "gui/records/ProgressPanel.h"
#include "gui/records/StudyFiguresView.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/MainPage.h"
#include "gui/shell/ScreenFactory.h"
#include "support/AccessibilityCheck.h"
#include "support/TestEnvironment.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDateTime>
#include <QFile>
#include <QSqlQuery>
#include <QToolTip>
#include <QtTest>

using namespace RecordFixtures;
using ScreenSteps::screenNames;

namespace {

// Gives 09:07 local time on day n of March 2024 in milliseconds. The fixed clock time is why
// expected texts such as "Mar 12 , 2024   09:07" hold in whichever time zone the test runs.
qint64 day(int n)
{
    return QDateTime(QDate(2024, 3, n), QTime(9, 7), Qt::LocalTime).toMSecsSinceEpoch();
}

// A finished run of 40 questions with `wrong` of them wrong, taking `seconds`, of the whole exam
// or a part of it.
qint64 addFinished(const QString &uniqueCode, int dayOfMonth, qint64 wrong, qint64 seconds = 60, bool entire = true)
{
    // The 0 before `wrong` leaves no question open, so the score is (40 - wrong) / 40: 3 wrong
    // give 92.5 %, 20 wrong give 50.0 %.
    const qint64 id = addRun(uniqueCode, QStringLiteral("C-") + uniqueCode, 0, 40, 0, wrong, day(dayOfMonth));
    // Duration and test mode are not among the values handed to addRun, so they are written into
    // the stored row afterwards. The bound values must keep the order of the placeholders:
    // seconds, mode, id.
    QSqlQuery query(DbHelper::instance().database());
    query.prepare(QStringLiteral("UPDATE exam_history SET elapsed_sec = ?, test_mode = ? WHERE id = ?"));
    query.addBindValue(seconds);
    query.addBindValue(entire ? 1 : 0);
    query.addBindValue(id);
    // QVERIFY returns without a value and so does not fit a function returning an id; qFatal ends
    // the program rather than letting a test go on with wrong figures.
    if (!query.exec())
        qFatal("cannot update run %lld", id);
    return id;
}

// Twelve finished runs of exam "x", the last one 85.0 %, the best 92.5 %, rising; one paused run.
QList<qint64> addTwelveRuns()
{
    // The expected figures follow from these numbers. The last five (3, 8, 7, 6, 6) average 6
    // wrong, which is 85.0 %, and the last three (7, 6, 6) give 82.5, 85.0 and 85.0 %, all passes.
    const qint64 wrongs[] = {20, 18, 16, 16, 12, 10, 8, 3, 8, 7, 6, 6};
    QList<qint64> ids;
    // Run i falls on March i + 1 and takes 600 + i seconds, so each duration identifies its run:
    // the last takes 611 s, or 00:10:11. Together they take 7200 + 66 = 7266 s, or 02:01:06.
    for (int i = 0; i < 12; ++i)
        ids.append(addFinished(QStringLiteral("x"), i + 1, wrongs[i], 600 + i));
    // Dated after all the finished runs, so it would change the count and the latest score if
    // paused runs were drawn. Its id is left out of the returned list, whose indexes match the
    // points of the chart.
    addRun(QStringLiteral("x"), QStringLiteral("C-x"), 1, 40, 20, 30, day(20));
    return ids;
}

// Whether the chart is drawn and laid out (which follows the screen's first frame).
bool isDrawn(ProgressChart *chart)
{
    // The canvas has to be tested first, because the plot area is read through it.
    return chart->canvas() && !chart->canvas()->plotArea().isEmpty();
}

// Call this after the runs have been stored. It returns null when the window is not exposed, when
// another screen is on top or when a visible chart is not drawn in time, so callers check the
// result before using it.
ExamHistoryPage *openHistoryScreen(AppRoot &root)
{
    root.navigator()->push(testScreens().examHistoryPage());
    root.resize(800, 700);
    root.show();
    if (!QTest::qWaitForWindowExposed(&root))
        return nullptr;
    // The wait below applies only to a visible panel. Without finished runs the panel stays
    // hidden, and waiting for its chart would end in a timeout and a null result.
    auto *page = qobject_cast<ExamHistoryPage *>(root.navigator()->current());
    // The chart is drawn once the screen's first frame is out.
    if (page && page->progress()->isVisible() && !QTest::qWaitFor([page] { return isDrawn(page->progress()->chart()); }))
        return nullptr;
    return page;
}

// Tells whether a shared library is loaded in this process. If the list of mappings cannot be read
// the answer is false, so a "not mapped" result means something only alongside a later "mapped"
// one.
bool isMapped(const QByteArray &library)
{
    // On Linux this lists the path of every file mapped into the process, so a part of the
    // library's file name is enough to find it, whatever version suffix follows.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

// What a screen reader reads when the chart reports the focus on one of its items.
QString focusedItem(ProgressChart *chart)
{
    // Empty when no item has the focus, so a comparison with an expected text fails instead of
    // reading through a null pointer.
    QAccessibleInterface *item = QAccessible::queryAccessibleInterface(chart)->focusChild();
    return item ? item->text(QAccessible::Name) : QString();
}

} // namespace

// Checks the progress chart from stored runs to what is seen, clicked and read aloud. Tests with a
// screen keep one order: a fresh TestEnvironment, signIn(), the runs, then AppRoot and the screen.
// Points are addressed by series and index; the series of the exam practised last comes first, and
// points run from oldest to newest.
class TestProgressChart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The expected texts are the English ones, so the language is loaded once before the first
        // test.
        S::load(QStringLiteral("en"));
    }

    // First of the tests: Qt Charts and its OpenGL modules come with the first chart shown.
    void chartLibraryOpensWithTheFirstChartShown()
    {
        TestEnvironment env;
        signIn();
        addTwelveRuns();
        AppRoot root(testScreens(), new MainPage(testScreens()));
        // Must be checked before the screen is opened. Qt Test runs the slots in the order of
        // their declaration, and a library loaded by an earlier test would normally still be
        // mapped here.
        QVERIFY(!isMapped("libQt6Charts"));
        QVERIFY(!isMapped("libQt6OpenGL"));
        ExamHistoryPage *page = openHistoryScreen(root);
        QVERIFY(page);
        QVERIFY(page->progress()->chart()->canvas());
        QVERIFY(isMapped("libQt6Charts"));
    }

    // Follows the twelve runs through the chart, the figures beside it and the accessible tree,
    // which must all agree on the same numbers.
    void historyScreenShowsChartAndFigures()
    {
        TestEnvironment env;
        signIn();
        addTwelveRuns();
        AppRoot root(testScreens(), new MainPage(testScreens()));
        ExamHistoryPage *page = openHistoryScreen(root);
        QVERIFY(page);
        ProgressPanel *progress = page->progress();
        QVERIFY(progress->isVisible());
        ProgressChart *chart = progress->chart();
        QCOMPARE(chart->series().size(), 1);
        // Thirteen runs are stored; the paused one gets no point.
        QCOMPARE(chart->pointCount(), 12);
        // This screen can show several exams, so it has a legend even when there is only one. The
        // history tab, filtered to one exam, has none.
        QVERIFY(chart->hasLegend());
        QCOMPARE(chart->accessibleName(), QStringLiteral("Score progress"));
        QCOMPARE(chart->accessibleDescription(), QStringLiteral("12 finished runs, latest 85.0 %, best 92.5 %, rising"));
        // 3 wrong of 40 make the best score; average, time and readiness are worked out from the
        // numbers in addTwelveRuns().
        QCOMPARE(progress->figures()->lines(),
                 (QStringList{"Finished runs: 12", "Best score: 92.5 %", "Average of the last five: 85.0 %",
                              "Time practised: 02:01:06", "Last three runs passed: Ready"}));
        // Readable at 800 pixels: the plot keeps most of the width and some height.
        QVERIFY(chart->width() <= 800);
        QVERIFY(chart->canvas());
        // At most 200 of the 800 pixels may go to the axis labels and margins. The actual width is
        // printed on failure.
        QVERIFY2(chart->canvas()->plotArea().width() > 600, qPrintable(QString::number(chart->canvas()->plotArea().width())));
        QVERIFY(chart->canvas()->plotArea().height() > 100);

        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(chart);
        QCOMPARE(accessible->role(), QAccessible::Chart);
        QCOMPARE(accessible->text(QAccessible::Description), chart->accessibleDescription());
        // Each point is one accessible child, so child 11 is the last run: 6 wrong, 611 seconds.
        QCOMPARE(accessible->childCount(), 12);
        QCOMPARE(accessible->child(11)->text(QAccessible::Name),
                 QStringLiteral("C-x, Mar 12 , 2024   09:07: 85.0 %, passed, Entire Exam, 00:10:11"));
        // Looking up a child and asking for its index must lead back to the same number, although
        // the child is requested anew.
        QCOMPARE(accessible->indexOfChild(accessible->child(3)), 3);
        QVERIFY_ACCESSIBLE_NAMES(page);
    }

    // Best, average and readiness are of one exam, named above them: the one practised last, or
    // the one the keyboard stands on; the chart's description counts the same runs.
    void figuresBelongToOneExam()
    {
        TestEnvironment env;
        signIn();
        for (const int dayOfMonth : {1, 2, 5})
            addFinished(QStringLiteral("y"), dayOfMonth, 20);
        // Scores of 90, 90 and 95 % for "x": three passes and a rising line, while "y" stays at 50
        // % throughout. Figures mixed from both exams would match neither.
        const qint64 wrongs[] = {4, 4, 2};
        // The integer division gives offsets 0, 3 / 2 = 1 and 6 / 2 = 3. Day 6 makes "x" the exam
        // practised last, although "y" was practised on day 5, between its runs.
        for (int i = 0; i < 3; ++i)
            addFinished(QStringLiteral("x"), 3 + i * 3 / 2, wrongs[i]); // days 3, 4, 6
        AppRoot root(testScreens(), new MainPage(testScreens()));
        ExamHistoryPage *page = openHistoryScreen(root);
        QVERIFY(page);
        ProgressChart *chart = page->progress()->chart();
        StudyFiguresView *figures = page->progress()->figures();
        QCOMPARE(chart->series().size(), 2);
        // Nothing has been selected yet, so the figures are those of the first series.
        QCOMPARE(figures->heading(), QStringLiteral("Study figures of C-x"));
        QCOMPARE(figures->lines().first(), QStringLiteral("Finished runs: 3"));
        QCOMPARE(figures->lines().at(1), QStringLiteral("Best score: 95.0 %"));
        QCOMPARE(figures->lines().last(), QStringLiteral("Last three runs passed: Ready"));
        QCOMPARE(chart->accessibleDescription(), QStringLiteral("3 finished runs, latest 95.0 %, best 95.0 %, rising"));

        chart->setFocus();
        // Key events only count once the chart holds the focus, which may arrive later than the
        // call.
        QTRY_VERIFY(chart->hasFocus());
        // Down moves from series 0 ("x") to series 1 ("y"); heading, figures and description must
        // all follow at once.
        QTest::keyClick(chart, Qt::Key_Down);
        QCOMPARE(figures->heading(), QStringLiteral("Study figures of C-y"));
        QCOMPARE(figures->lines().at(1), QStringLiteral("Best score: 50.0 %"));
        QCOMPARE(figures->lines().last(), QStringLiteral("Last three runs passed: Not yet"));
        // Three equal scores read as "steady".
        QCOMPARE(chart->accessibleDescription(), QStringLiteral("3 finished runs, latest 50.0 %, best 50.0 %, steady"));
        QVERIFY_ACCESSIBLE_NAMES(page);
    }

    // The time axis names each day at most once, on midnights a whole number of days apart, and
    // leaves room around the outermost points.
    void timeAxisLabelsNameDistinctDays_data()
    {
        QTest::addColumn<QDateTime>("first");
        QTest::addColumn<QDateTime>("last");
        QTest::addColumn<QStringList>("labels");
        // Local time is used because the axis puts its labels on local midnights.
        const auto at = [](int month, int day, int hour, int minute = 0, int year = 2024) {
            return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
        };
        // Half a day before 08:30 is 20:30 on March 5 and half a day after is 20:30 on March 6, so
        // the enclosing midnights are those of March 5 and 7. A single run thus still gets an axis
        // with a width.
        QTest::newRow("one run") << at(3, 6, 8, 30) << at(3, 6, 8, 30) << QStringList{"Mar 05", "Mar 06", "Mar 07"};
        QTest::newRow("first run just after midnight")
            << at(3, 6, 0, 10) << at(3, 6, 0, 10) << QStringList{"Mar 05", "Mar 06", "Mar 07"};
        // Evenly spaced ticks over these three and a half days read "Mar 04" twice.
        QTest::newRow("three days") << at(3, 2, 19) << at(3, 5, 8, 30)
                                    << QStringList{"Mar 02", "Mar 03", "Mar 04", "Mar 05", "Mar 06"};
        // With half a day's room the range is February 29, 21:00 to March 7, 21:00. The midnights
        // around it lie 8 days apart, which gives four steps of two days; 2024 is a leap year.
        QTest::newRow("a week, every second day")
            << at(3, 1, 9) << at(3, 7, 9) << QStringList{"Feb 29", "Mar 02", "Mar 04", "Mar 06", "Mar 08"};
        // The midnights needed, February 29 and April 11, are 42 days apart. The expected axis
        // spans 48 days in four steps of 12, so one spare day lies before them and five after.
        QTest::newRow("forty days") << at(3, 1, 9) << at(4, 10, 9)
                                    << QStringList{"Feb 28", "Mar 11", "Mar 23", "Apr 04", "Apr 16"};
        // Over such a range the labels name month and year. The steps are counted in days, so the
        // months named are not evenly spaced: six, seven, six and six apart.
        QTest::newRow("two years, by month")
            << at(1, 15, 9, 0, 2023) << at(12, 20, 9, 0, 2024)
            << QStringList{"Dec 2022", "Jun 2023", "Jan 2024", "Jul 2024", "Jan 2025"};
    }

    void timeAxisLabelsNameDistinctDays()
    {
        QFETCH(QDateTime, first);
        QFETCH(QDateTime, last);
        QFETCH(QStringList, labels);
        // Only the earliest and the latest time go in; the points between them have no influence
        // on the axis.
        const ChartDays axis = ChartDays::around(first.toMSecsSinceEpoch(), last.toMSecsSinceEpoch());
        QStringList texts;
        for (const ChartDays::Label &label : axis.labels) {
            texts.append(label.text);
            // Every label must sit exactly on a local midnight, not merely within the day it
            // names.
            QCOMPARE(QDateTime::fromMSecsSinceEpoch(label.msecs).time(), QTime(0, 0));
        }
        // Comes before the next two checks, which read the first and last label and need a list
        // that is not empty.
        QCOMPARE(texts, labels);
        QCOMPARE(axis.first, axis.labels.first().msecs);
        QCOMPARE(axis.last, axis.labels.last().msecs);
        // Half a day's room at least on both sides.
        const qint64 halfDay = qint64(12) * 3600 * 1000;
        // A run at 00:10 shows why the midnight of its own day is not enough: it would leave only
        // ten minutes of room on the left.
        QVERIFY(axis.first <= first.toMSecsSinceEpoch() - halfDay);
        QVERIFY(axis.last >= last.toMSecsSinceEpoch() + halfDay);
    }

    void chartIsShownOnlyWithFinishedRuns_data()
    {
        QTest::addColumn<int>("finished");
        QTest::addColumn<bool>("shown");
        QTest::newRow("only a paused run") << 0 << false;
        QTest::newRow("one finished run") << 1 << true;
    }

    void chartIsShownOnlyWithFinishedRuns()
    {
        QFETCH(int, finished);
        QFETCH(bool, shown);
        TestEnvironment env;
        signIn();
        // Stored for both rows, so without a finished run the history still has an entry and only
        // the chart is missing.
        addRun(QStringLiteral("x"), QStringLiteral("C-x"), 1, 40, 20, 30, day(2));
        for (int i = 0; i < finished; ++i)
            addFinished(QStringLiteral("x"), 1, 4);
        AppRoot root(testScreens(), new MainPage(testScreens()));
        ExamHistoryPage *page = openHistoryScreen(root);
        QVERIFY(page);
        QCOMPARE(page->progress()->isVisible(), shown);
        // The chart object exists even while its panel is hidden, and then holds no points.
        QCOMPARE(page->progress()->chart()->pointCount(), finished);
        if (shown) {
            // A single run is the latest and the best at once, has the singular text and counts as
            // "steady". 4 wrong of 40 give 90.0 %.
            QCOMPARE(page->progress()->chart()->accessibleDescription(),
                     QStringLiteral("1 finished run, latest 90.0 %, best 90.0 %, steady"));
            // One pass is not enough: readiness needs three runs.
            QCOMPARE(page->progress()->figures()->lines().last(), QStringLiteral("Last three runs passed: Not yet"));
        }
        QVERIFY_ACCESSIBLE_NAMES(page);
    }

    void historyTabShowsTheChartOnlyForOneExam_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("shown");
        QTest::newRow("filtered to x") << "x" << true;
        QTest::newRow("filtered to an exam without runs") << "z" << false;
        // A null string stands for "no filter" and is told apart from a filter that matches
        // nothing, such as "z".
        QTest::newRow("all exams") << QString() << false;
    }

    void historyTabShowsTheChartOnlyForOneExam()
    {
        QFETCH(QString, filter);
        QFETCH(bool, shown);
        TestEnvironment env;
        signIn();
        addTwelveRuns();
        // A second exam that must not leak into the chart of "x", and the one the filter is
        // switched to at the end.
        addFinished(QStringLiteral("y"), 13, 0);
        std::optional<QString> code;
        if (!filter.isNull())
            code = filter;
        AppRoot root(testScreens(), new MainPage(testScreens(), 2, code));
        root.resize(800, 700);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        auto *tab = root.navigator()->current()->findChild<ExamHistoryWidget *>();
        QVERIFY(tab);
        // Retried because the panel may appear only after the window is exposed.
        QTRY_COMPARE(tab->progress()->isVisible(), shown);
        if (shown) {
            ProgressChart *chart = tab->progress()->chart();
            QCOMPARE(chart->series().size(), 1);
            QCOMPARE(chart->pointCount(), 12);
            QVERIFY(!chart->hasLegend());
            QTRY_VERIFY(isDrawn(chart));
            QVERIFY(!chart->canvas()->isLegendShown());
            QCOMPARE(chart->accessibleDescription(), QStringLiteral("12 finished runs, latest 85.0 %, best 92.5 %, rising"));
        }
        QVERIFY_ACCESSIBLE_NAMES(root.navigator()->current());

        // Another filter draws the other exam's runs.
        tab->setFilterUniqueCode(QStringLiteral("y"));
        QTRY_VERIFY(tab->progress()->isVisible());
        QCOMPARE(tab->progress()->chart()->pointCount(), 1);
    }

    void pointOpensItsReview_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("mouse click") << "mouse";
        QTest::newRow("arrows and Enter") << "keyboard";
        QTest::newRow("accessible press of the item") << "item";
        QTest::newRow("accessible press of the chart") << "chart";
    }

    void pointOpensItsReview()
    {
        QFETCH(QString, how);
        TestEnvironment env;
        signIn();
        const QList<qint64> ids = addTwelveRuns();
        AppRoot root(testScreens(), new MainPage(testScreens()));
        ExamHistoryPage *page = openHistoryScreen(root);
        QVERIFY(page);
        ProgressChart *chart = page->progress()->chart();
        // An index into both the chart's points and the ids. Neighbouring runs have other ids, so
        // opening the wrong point is noticed.
        const int target = 9; // the tenth run
        if (how == QLatin1String("mouse")) {
            // positionOf() answers in the chart's coordinates, while the click goes to its
            // viewport, so the point has to be mapped first.
            QTest::mouseClick(chart->viewport(), Qt::LeftButton, {}, chart->viewport()->mapFrom(chart, chart->positionOf(0, target)));
        } else if (how == QLatin1String("keyboard")) {
            chart->setFocus();
            QTRY_VERIFY(chart->hasFocus());
            // The keyboard starts on the latest point, index 11, so two steps to the left reach
            // index 9.
            QTest::keyClick(chart, Qt::Key_Left);
            QTest::keyClick(chart, Qt::Key_Left);
            QTest::keyClick(chart, Qt::Key_Return);
        } else {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(chart);
            if (how == QLatin1String("item")) {
                // With one series the number of the child equals the index of the point. The item
                // is pressed without being made current first.
                accessible->child(target)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            } else {
                // Pressing the chart itself opens its current point, so that point must be set
                // beforehand.
                chart->setCurrent(0, target);
                accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            }
        }
        QTRY_COMPARE(screenNames(root.navigator()), (QStringList{"MainPage", "ExamHistoryPage", "TestMainPage"}));
        QCOMPARE(Global::initExam.examHistory.id, ids.at(target));
        // A finished run is opened for review, not to be continued.
        QCOMPARE(Global::initExam.isModify, false);
    }

    void arrowKeysStepThroughThePointsAndAnnounceThem()
    {
        TestEnvironment env;
        signIn();
        addTwelveRuns();
        // The only run of "y" shares day and time with the fourth run of "x", so the way back up
        // has one clear nearest point. It takes 75 s, or 00:01:15, and covers a part of the exam.
        addFinished(QStringLiteral("y"), 4, 0, 75, false);
        AppRoot root(testScreens(), new MainPage(testScreens()));
        ExamHistoryPage *page = openHistoryScreen(root);
        QVERIFY(page);
        ProgressChart *chart = page->progress()->chart();
        QCOMPARE(chart->series().size(), 2);
        QCOMPARE(chart->series().at(0).examKey, QStringLiteral("x")); // practised last
        chart->setFocus();
        QTRY_VERIFY(chart->hasFocus());
        QStringList announced;
        // Starting at index 11 of "x", the keys lead to 10, 0, 0, 11, then to the only point of
        // "y" twice, and back to index 3 of "x". Up goes by time and does not return to index 11,
        // where Down was pressed.
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Home,
                            Qt::Key_Left, // stays on the first
                            Qt::Key_End,
                            Qt::Key_Down, // the other exam
                            Qt::Key_Down, // no further exam
                            Qt::Key_Up}) { // back, at the point nearest in time
            QTest::keyClick(chart, key);
            announced.append(focusedItem(chart));
            // The tooltip and the screen reader's text must agree after every key, also when the
            // position did not change.
            QCOMPARE(QToolTip::text(), announced.last());
        }
        // The placeholders are day, score, result and the seconds of the duration. The fourth run
        // has 16 wrong and took 603 s, which gives "60.0", "failed" and "03".
        const QString x = QStringLiteral("C-x, Mar %1 , 2024   09:07: %2 %, %3, Entire Exam, 00:10:%4");
        QCOMPARE(announced, (QStringList{x.arg("11", "85.0", "passed", "10"), x.arg("01", "50.0", "failed", "00"),
                                         x.arg("01", "50.0", "failed", "00"), x.arg("12", "85.0", "passed", "11"),
                                         "C-y, Mar 04 , 2024   09:07: 100.0 %, passed, Partial Exam, 00:01:15",
                                         "C-y, Mar 04 , 2024   09:07: 100.0 %, passed, Partial Exam, 00:01:15",
                                         x.arg("04", "60.0", "failed", "03")}));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(chart);
        // Children are numbered across the series: the twelve points of "x" come first, so its
        // fourth point is child 3 and the point of "y" would be child 12.
        QCOMPARE(accessible->focusChild(), accessible->child(3));
        QVERIFY(accessible->child(3)->state().focused);

        // The mouse over a point shows the same text.
        QTest::mouseMove(chart->viewport(), chart->viewport()->mapFrom(chart, chart->positionOf(1, 0)));
        // The tooltip still holds the text of the last key press, so it has to change before this
        // passes.
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("C-y, Mar 04 , 2024   09:07: 100.0 %, passed, Partial Exam, 00:01:15"));
    }

    void legendShowsAndHidesAnExam()
    {
        TestEnvironment env;
        signIn();
        addFinished(QStringLiteral("x"), 1, 4);
        addFinished(QStringLiteral("y"), 2, 0);
        AppRoot root(testScreens(), new MainPage(testScreens()));
        ExamHistoryPage *page = openHistoryScreen(root);
        QVERIFY(page);
        ProgressChart *chart = page->progress()->chart();
        // "y" was practised a day later and is series 0; "x" is therefore series 1 in all the
        // calls below.
        QCOMPARE(chart->series().at(0).examKey, QStringLiteral("y"));
        LineChartCanvas *canvas = chart->canvas();
        QVERIFY(canvas);
        QCOMPARE(canvas->legendText(1), QStringLiteral("C-x"));
        // Taken before the first click, as the measure for the faded colour.
        const QColor shownText = canvas->legendTextColour(1);
        // The entry is looked up anew for each click, so the second click does not depend on a
        // rectangle read before the exam was hidden.
        const auto clickLegend = [&] {
            const QRect entry = canvas->legendEntry(1);
            QVERIFY(entry.isValid());
            QTest::mouseClick(chart->viewport(), Qt::LeftButton, {}, chart->viewport()->mapFrom(chart, entry.center()));
        };
        clickLegend();
        QVERIFY(!chart->isSeriesShown(1));
        QVERIFY(!canvas->isLineShown(1));
        // The hidden exam keeps its entry, faded.
        QVERIFY(canvas->legendEntry(1).isValid());
        QVERIFY(canvas->legendTextColour(1).alphaF() < shownText.alphaF());
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(chart);
        // "y" has one point, so child 1 is the only point of "x". It stays in the accessible tree
        // and is marked invisible.
        QVERIFY(accessible->child(1)->state().invisible);
        // A hidden exam's point is not hit by the mouse.
        QTest::mouseClick(chart->viewport(), Qt::LeftButton, {}, chart->viewport()->mapFrom(chart, chart->positionOf(1, 0)));
        QCOMPARE(screenNames(root.navigator()), (QStringList{"MainPage", "ExamHistoryPage"}));
        clickLegend();
        QVERIFY(chart->isSeriesShown(1));
        QVERIFY(canvas->isLineShown(1));

        // Space does the same for the exam the keyboard stands on.
        chart->setFocus();
        QTRY_VERIFY(chart->hasFocus());
        // The keyboard starts on series 0, so Space acts on "y" here and not on the exam clicked
        // before.
        QTest::keyClick(chart, Qt::Key_Space);
        QVERIFY(!chart->isSeriesShown(0));
        QTest::keyClick(chart, Qt::Key_Space);
        QVERIFY(chart->isSeriesShown(0));
    }
};

// Supplies main() with an application object. The moc include after it is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestProgressChart)
#include "tst_progresschart.moc"
