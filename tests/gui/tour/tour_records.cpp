// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/DbHelper.h"
#include "core/store/ExamHistory.h"
#include "core/store/ExamList.h"
#include "gui/navigation/Navigator.h"
#include "gui/records/DeleteConfirmDialog.h"
#include "gui/records/DownloadfilesPage.h"
#include "gui/records/ExamHistoryPage.h"
#include "gui/records/ExamListPanel.h"
#include "gui/records/ProgressChart.h"
#include "gui/records/RunListPanel.h"
#include "gui/shell/AppRoot.h"
#include "gui/shell/MainPage.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/widgets/AlertDialog.h"
#include "gui/widgets/SlidableListView.h"
#include "gui/widgets/SwipePager.h"
#include "TestScreens.h"

#include "TourStop.h"

#include <QDateTime>
#include <QTest>

namespace {

// Supplies the tour with the exam and run records screens in their filled, opened, dialog and
// empty states. Each stop in tourStops() pairs a name with a function that builds a page and, for
// some, a step that then acts on the page shown. The build functions write exams and runs through
// the shared DbHelper first and create the page last, so the rows are there when it opens. The
// steps find their widgets through the navigator's current screen, so they need the page to be up
// already.
struct SampleExam
{
    const char *uniqueCode;
    const char *code;
    const char *version;
    // Becomes the exam's length. A run keeps its own count, so AZ-900 has 65 questions here while
    // its finished runs below cover 40.
    int questions;
};

const SampleExam sampleExams[] = {
    {"u-az900", "AZ-900", "Microsoft Azure Fundamentals 2.1", 65},
    {"u-saa", "SAA-C03", "AWS Solutions Architect Associate", 120},
    {"u-ccna", "200-301", "Cisco CCNA 1.0", 98},
};

// Read as local time, so a run given as 19:40 reads back as 19:40 in whatever zone the tour runs.
// The month is fixed to March 2024, so day must be 1 to 31.
qint64 at(int day, int hour, int minute)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute), Qt::LocalTime).toMSecsSinceEpoch();
}

void addExams()
{
    for (const SampleExam &sample : sampleExams) {
        ExamList row;
        row.exam_uniquecode = QString::fromLatin1(sample.uniqueCode);
        row.exam_code = QString::fromLatin1(sample.code);
        row.exam_version = QString::fromLatin1(sample.version);
        row.exam_length = sample.questions;
        row.exam_import_date = at(1, 9, 0);
        DbHelper::instance().insertExam(row);
    }
}

// Right answers are not passed in but follow from the counts: 40 questions with none incomplete
// and 8 incorrect leave 32 right, or 80 %. A notFinish of 1 marks a paused run, whose incomplete
// count is the part still open.
void addRun(const char *uniqueCode, const char *code, qint64 notFinish, qint64 count, qint64 incomplete,
            qint64 incorrect, qint64 started, qint64 seconds = 0)
{
    ExamHistory run;
    run.exam_uniquecode = QString::fromLatin1(uniqueCode);
    run.exam_code = QString::fromLatin1(code);
    run.not_finish = notFinish;
    run.exam_count = count;
    run.incomplete_count = incomplete;
    run.incorrect_count = incorrect;
    run.exam_test_datetime = started;
    run.elapsed_sec = seconds;
    run.test_mode = 1;
    DbHelper::instance().insertExamHistory(run);
}

void addRuns()
{
    // Rows go in by rising start time, finished and paused ones mixed, so both the paused tab and
    // the history have something to show. The paused AZ-900 run has 53 of 65 questions open, so 12
    // are done.
    addRun("u-ccna", "200-301", 0, 98, 0, 30, at(2, 8, 15));
    addRun("u-az900", "AZ-900", 0, 40, 0, 8, at(3, 19, 40));  // 80.0 %: not passed
    addRun("u-az900", "AZ-900", 1, 65, 53, 0, at(4, 7, 5));
    addRun("u-saa", "SAA-C03", 1, 120, 45, 0, at(5, 21, 30));
    addRun("u-az900", "AZ-900", 0, 40, 0, 7, at(5, 22, 10));  // 82.5 %
    addRun("u-saa", "SAA-C03", 0, 120, 0, 6, at(6, 10, 0));
}

// A dozen finished runs of AZ-900 over March, rising to ready, and a few of two other exams.
void addProgressRuns()
{
    // Wrong answers out of 40: the first run scores 18 of 40, or 45 %, and the last 36 of 40, or
    // 90 %. The rise has small dips, as from 17 wrong to 18. The loop's bound of 12 has to match
    // the length of this list. Its last run, with i at 11, falls on 24 March and takes 2400 + 1067
    // = 3467 seconds.
    const qint64 wrong[] = {22, 19, 17, 18, 14, 12, 10, 11, 7, 6, 5, 4};
    for (int i = 0; i < 12; ++i)
        addRun("u-az900", "AZ-900", 0, 40, 0, wrong[i], at(2 + 2 * i, 19, 30), 2400 + 97 * i);
    // These runs are inserted after the AZ-900 ones though their dates lie among them, so here the
    // order of insertion is not the order of time.
    addRun("u-saa", "SAA-C03", 0, 120, 0, 50, at(4, 8, 0));
    addRun("u-saa", "SAA-C03", 0, 120, 0, 34, at(12, 8, 0));
    addRun("u-saa", "SAA-C03", 0, 120, 0, 28, at(21, 8, 0));
    addRun("u-ccna", "200-301", 0, 98, 0, 40, at(8, 20, 0));
    addRun("u-ccna", "200-301", 0, 98, 0, 22, at(18, 20, 0));
}

// The History tab of AZ-900 as the exam's menu opens it.
QWidget *progressTab()
{
    addExams();
    addProgressRuns();
    return testScreens().mainPage(2, QStringLiteral("u-az900"));
}

QWidget *progressPage()
{
    // No exams are inserted here, unlike in progressTab(); each run carries its own exam code.
    addProgressRuns();
    return testScreens().examHistoryPage();
}

// The chart with the keyboard on the run before the last, its text shown.
void stepIntoChart(AppRoot &root)
{
    auto *chart = root.navigator()->current()->findChild<ProgressChart *>();
    // Focus comes before the key, so that the chart is already the focused widget when the Left
    // key moves it back by one run.
    chart->setFocus();
    QTest::keyClick(chart, Qt::Key_Left);
}

// The tab is 0 for exams, 1 for paused runs and 2 for history. Passing no exam code opens the tab
// for all exams, where progressTab() names one.
QWidget *home(int tab, bool exams, bool runs)
{
    if (exams)
        addExams();
    if (runs)
        addRuns();
    return testScreens().mainPage(tab, std::nullopt);
}

SlidableListView *visibleList(AppRoot &root)
{
    // A screen with a pager can hold a list on each of its tabs, and a search from the screen
    // could return one from a hidden tab. The search therefore starts at the pager's current
    // widget, and only a screen without a pager is searched whole.
    QWidget *screen = root.navigator()->current();
    if (auto *pager = screen->findChild<SwipePager *>())
        return pager->currentWidget()->findChild<SlidableListView *>();
    return screen->findChild<SlidableListView *>();
}

void slideFirstRow(AppRoot &root, int direction)
{
    SlidableListView *list = visibleList(root);
    // Needs a list with at least one row, so the stops that use it insert rows first. The paused
    // list is opened with 1, the others with -1.
    list->openRowAt(list->model()->index(0, 0), direction);
}

// The confirmation as it shows over the screen, drawn inside the window for the picture.
void showDialog(AppRoot &root, DeleteConfirmDialog::Subject subject)
{
    QWidget *screen = root.navigator()->current();
    auto *veil = new QWidget(screen);
    // The style sheet selects by this name, so the dark background stays on the veil and is not
    // passed down to the dialog, which is its child.
    veil->setObjectName(QStringLiteral("tourVeil"));
    veil->setAttribute(Qt::WA_StyledBackground);
    veil->setStyleSheet(QStringLiteral("QWidget#tourVeil { background: rgba(0, 0, 0, 138); }"));
    veil->setGeometry(screen->rect());
    AlertDialog *dialog = DeleteConfirmDialog::make(veil, subject);
    // As a plain child widget the dialog is drawn within the screen; as a window of its own it
    // would be missing from a picture of the screen. A child does not fill its own background
    // unless told to, hence the next call.
    dialog->setWindowFlags(Qt::Widget);
    dialog->setAutoFillBackground(true);
    // The size has to be settled before the move, which centres by it: on a veil 800 wide, a
    // dialog at the least width of 360 lands at x = 220.
    dialog->adjustSize();
    dialog->resize(qMax(dialog->width(), 360), dialog->height());
    dialog->move((veil->width() - dialog->width()) / 2, (veil->height() - dialog->height()) / 2);
    veil->show();
    dialog->show();
}

QList<TourStop> tourStops()
{
    using Subject = DeleteConfirmDialog::Subject;
    // Nothing is built while this list is made; each function runs when its stop is reached. The
    // stops ending in "-empty" insert nothing, so they count on a store without rows from an
    // earlier stop.
    return {
        {"records-exams", [] { return home(0, true, true); }},
        {"records-exams-row-open", [] { return home(0, true, true); }, [](AppRoot &root) { slideFirstRow(root, -1); }},
        {"records-exams-delete-dialog", [] { return home(0, true, true); },
         [](AppRoot &root) { showDialog(root, Subject::Exam); }},
        {"records-paused", [] { return home(1, true, true); }},
        {"records-paused-row-open", [] { return home(1, true, true); }, [](AppRoot &root) { slideFirstRow(root, 1); }},
        {"records-history-tab", [] { return home(2, true, true); }},
        {"records-exams-dark", [] { return inLook(ThemeLook::Dark, home(0, true, true)); }},
        {"records-history-tab-dark", [] { return inLook(ThemeLook::Dark, home(2, true, true)); }},
        {"records-history-tab-high-contrast", [] { return inLook(ThemeLook::HighContrast, home(2, true, true)); }},
        {"records-run-delete-dialog", [] { return home(2, true, true); },
         [](AppRoot &root) { showDialog(root, Subject::Run); }},
        {"records-history-page", [] { addRuns(); return testScreens().examHistoryPage(); }},
        {"records-history-page-row-open", [] { addRuns(); return testScreens().examHistoryPage(); },
         [](AppRoot &root) { slideFirstRow(root, -1); }},
        {"records-file-manager", [] { addExams(); return testScreens().downloadfilesPage(); }},
        {"records-file-manager-row-open", [] { addExams(); return testScreens().downloadfilesPage(); },
         [](AppRoot &root) { slideFirstRow(root, -1); }},
        {"records-file-manager-delete-dialog", [] { addExams(); return testScreens().downloadfilesPage(); },
         [](AppRoot &root) { showDialog(root, Subject::Exam); }},
        {"records-exams-empty", [] { return home(0, false, false); }},
        {"records-paused-empty", [] { return home(1, false, false); }},
        {"records-history-tab-empty", [] { return home(2, false, false); }},
        {"records-history-page-empty", [] { return testScreens().examHistoryPage(); }},
        {"records-file-manager-empty", [] { return testScreens().downloadfilesPage(); }},
        {"records-progress-history-tab", progressTab},
        {"records-progress-history-page", progressPage},
        {"records-progress-point-focused", progressPage, stepIntoChart},
    };
}

} // namespace

QUIZMERE_TOUR_STOPS(tourStops)
