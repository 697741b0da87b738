// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/runs/TestReportsPage.h"

#include "core/common/Common.h"
#include "core/l10n/S.h"
#include "core/scoring/ExamScoringService.h"
#include "core/scoring/KindBreakdown.h"
#include "core/scoring/PassRule.h"
#include "core/scoring/ScoreText.h"
#include "core/session/ExamSessionService.h"
#include "core/session/RunCountdown.h"
#include "core/store/ExamRepository.h"
#include "gui/navigation/Navigator.h"
#include "gui/navigation/Screens.h"
#include "gui/navigation/Toast.h"
#include "gui/print/PrintActions.h"
#include "gui/runs/ExamListSelectModel.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/AppBar.h"
#include "gui/widgets/DisabledReason.h"
#include "gui/widgets/MaterialIcons.h"
#include "gui/widgets/ReadableColumn.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Shows the result of a finished run and leads on to what can follow it. The constructor takes a
// copy of the run from the session, works out verdict, colour and wrong positions, switches the
// session to review, and only then builds the body and the bottom bar, which read those values.
// Each button handler works from that copy: it hands a run to the session first and pushes the
// next page after. Retry and retake must first look up the exam row asynchronously, so they check
// that the page still exists before they go on.
TestReportsPage::TestReportsPage(Screens &screens, qint64 takeSeconds, QWidget *parent)
    : BasePage(screens, parent)
    , m_takeSeconds(takeSeconds)
{
    setObjectName(QStringLiteral("TestReportsPage"));
    setAttribute(Qt::WA_StyledBackground);
    Theme::style(this, Component::surface);

    // Opening: the run's own copy, its verdict, then the run switches to review.
    ExamSessionService &session = screens.session();
    m_finished = session.finishedRun();
    m_scoreValue = m_finished.record.score();
    // The verdict comes from the recorded score, and both the picture and the theme role follow
    // it, so the image and the score bar cannot disagree.
    m_passed = PassRule::reportPasses(m_scoreValue);
    m_pictureName = m_passed ? QStringLiteral(":/images/passed.png") : QStringLiteral(":/images/failed.png");
    _scoreColor = m_passed ? ThemeRole::Pass : ThemeRole::Danger;
    // Scoring the copied exam gives the wrong positions. This one list drives the "nothing wrong"
    // note, the enabled state of two buttons and the question where the review opens, so it must
    // be filled before buildBody() and buildBottomBar() run.
    m_wrong = ExamScoringService().score(m_finished.exam).incorrectPositions();
    session.enterReview();

    auto *bar = new AppBar(S::current().Score_Report(), this);
    m_home = bar->addAction(MaterialIcons::home, QStringLiteral("homeButton"), S::current().tooltip_home());
    connect(m_home, &QToolButton::clicked, this, &BasePage::pushHomepage);
    m_print = bar->addAction(MaterialIcons::print, QStringLiteral("printAction"), S::current().print_print());
    m_savePdf = bar->addAction(MaterialIcons::pictureAsPdf, QStringLiteral("savePdfAction"), S::current().print_save_pdf());
    connect(m_print, &QToolButton::clicked, this, [this] { offerPrint(PrintActions::Action::Print); });
    connect(m_savePdf, &QToolButton::clicked, this, [this] { offerPrint(PrintActions::Action::SavePdf); });

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("reportScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of the body. buildBody() returns it with its layout already
    // installed, which QScrollArea needs for the widget to show.
    scroll->setWidget(buildBody());

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(scroll, 1);
    column->addWidget(buildBottomBar());
}

// Appends one line with the name at the left and the value at the right. The labels are made
// without a parent and get one through the layout, so the column must already belong to a widget.
// The value label is returned for the caller to keep.
QLabel *TestReportsPage::addRow(QVBoxLayout *column, const QString &name, const QString &value, const QString &objectName)
{
    auto *row = new QHBoxLayout;
    auto *nameLabel = new QLabel(name);
    Theme::style(nameLabel, Component::bodyText);
    auto *valueLabel = new QLabel(value);
    valueLabel->setObjectName(objectName);
    // Values are shown literally: text that looks like markup is not rendered as rich text.
    valueLabel->setTextFormat(Qt::PlainText);
    Theme::style(valueLabel, Component::bodyText);
    // Read as "Your Score: 12.5%": the row's name and its value.
    valueLabel->setAccessibleName(name + QStringLiteral(": ") + value);
    row->addWidget(nameLabel);
    row->addStretch();
    row->addWidget(valueLabel);
    column->addLayout(row);
    return valueLabel;
}

// Builds the scrolled part from top to bottom: the order of the calls is the order on screen.
// addTimeLimit() and addBreakdown() append to the same column and may add little or nothing, so
// each brings its own spacing.
QWidget *TestReportsPage::buildBody()
{
    const S &s = S::current();
    const ExamHistory &record = m_finished.record;
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("reportBody"));
    Theme::style(body, Component::surface);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(50, 0, 50, 30);
    ReadableColumn::keep(body);
    column->setSpacing(0);

    column->addSpacing(50);
    auto *code = new QLabel(s.ExamCode_Test(record.exam_code.value_or(QString())), body);
    code->setObjectName(QStringLiteral("examCodeTest"));
    code->setTextFormat(Qt::PlainText);
    Theme::style(code, QStringLiteral("color: @pass; font-size: $title;"));
    column->addWidget(code, 0, Qt::AlignLeft);
    column->addSpacing(50);

    m_picture = new QLabel(body);
    m_picture->setObjectName(QStringLiteral("resultPicture"));
    // A pixmap does not remember the path it was loaded from, so the property keeps the chosen
    // picture's name readable on the label.
    m_picture->setProperty("pictureName", m_pictureName);
    m_picture->setPixmap(QPixmap(m_pictureName).scaledToWidth(150, Qt::SmoothTransformation));
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    column->addSpacing(30);

    m_score = addRow(column, s.Your_Score(), ScoreText::format(m_scoreValue) + u'%', QStringLiteral("scoreValue"));
    column->addSpacing(10);
    m_scoreBar = new QProgressBar(body);
    m_scoreBar->setObjectName(QStringLiteral("scoreBar"));
    // The bar counts in hundredths of a percent, so that fractions of a score show: 12.5% becomes
    // 1250 of 10000.
    m_scoreBar->setRange(0, 10000);
    // QProgressBar ignores a value outside its range, so the score is clamped first. Rounding
    // keeps the nearest step: 66.667 gives 6666.7 and is set as 6667, where a plain cast would
    // give 6666.
    m_scoreBar->setValue(int(std::lround(std::clamp(m_scoreValue, 0.0, 100.0) * 100)));
    m_scoreBar->setTextVisible(false);
    m_scoreBar->setFixedHeight(8);
    m_scoreBar->setAccessibleName(s.Your_Score());
    Theme::style(m_scoreBar, QStringLiteral("QProgressBar { background: @divider; border: none; border-radius: 4px; }"
                                            "QProgressBar::chunk { background: @%1; border-radius: 4px; }")
                                 .arg(ThemePalette::roleName(_scoreColor)));
    column->addWidget(m_scoreBar);
    column->addSpacing(30);

    const qint64 count = record.exam_count.value_or(0);
    // Correct answers are derived, not stored: 40 questions with 10 incorrect read "30/40". A
    // missing count is taken as 0, so a record with neither number reads "0/0".
    const qint64 correct = count - record.incorrect_count.value_or(0);
    m_correct = addRow(column, s.Correct_answers(), QString::number(correct) + u'/' + QString::number(count),
                       QStringLiteral("correctValue"));
    column->addSpacing(30);
    // Only mode 0 reads as a partial exam; any other value is shown as the entire exam.
    m_mode = addRow(column, s.Mode(), record.test_mode == 0 ? s.Partial_Exam() : s.Entire_Exam(), QStringLiteral("modeValue"));
    column->addSpacing(30);
    m_date = addRow(column, s.Date(), Common::formatDatetimeEn(record.exam_test_datetime.value_or(0)),
                    QStringLiteral("dateValue"));
    column->addSpacing(30);
    // The seconds given to the constructor, not a value from the record; the time used of a timed
    // run is shown separately by addTimeLimit().
    m_takes = addRow(column, s.Takes(), Common::ConstructTime(m_takeSeconds), QStringLiteral("takesValue"));
    addTimeLimit(column);
    addBreakdown(column);
    column->addStretch();
    return body;
}

// Adds the limit and the time used for a run that has a stored time. Without one it returns at
// once, and both labels stay null.
void TestReportsPage::addTimeLimit(QVBoxLayout *column)
{
    // As the row stores it: the time used is the one the history and the command line show.
    const std::optional<RunCountdown::StoredTime> time = RunCountdown::storedTime(m_finished.record);
    if (!time)
        return;
    const S &s = S::current();
    const qint64 limit = time->limitSec;
    const qint64 left = time->leftSec;
    column->addSpacing(30);
    // The time used is the limit less what was left: a limit of 1800 seconds with 300 left shows
    // 1500 seconds used, written in the same format as the limit.
    m_timeLimit = new QLabel(s.timed_report_line(RunCountdown::minutesSeconds(limit), RunCountdown::minutesSeconds(limit - left)));
    m_timeLimit->setObjectName(QStringLiteral("timeLimitValue"));
    m_timeLimit->setTextFormat(Qt::PlainText);
    Theme::style(m_timeLimit, Component::bodyText);
    column->addWidget(m_timeLimit);
    // The time-up line is added only when nothing was left; one remaining second is enough to
    // leave it out.
    if (left > 0)
        return;
    column->addSpacing(10);
    m_timeUp = new QLabel(s.timed_time_up());
    m_timeUp->setObjectName(QStringLiteral("timeUpLabel"));
    m_timeUp->setTextFormat(Qt::PlainText);
    Theme::style(m_timeUp, QStringLiteral("font-size: $body; font-weight: bold; color: @danger;"));
    column->addWidget(m_timeUp);
}

// Adds one row per question kind, with correct answers over the total. The heading depends on
// there being rows, the closing note on m_wrong alone, so either can appear without the other.
void TestReportsPage::addBreakdown(QVBoxLayout *column)
{
    const QList<KindBreakdown::Row> rows = KindBreakdown::of(m_finished.exam);
    if (!rows.isEmpty()) {
        column->addSpacing(40);
        auto *heading = new QLabel(S::current().mistakes_breakdown());
        heading->setObjectName(QStringLiteral("breakdownHeading"));
        Theme::style(heading, QStringLiteral("font-size: $body; font-weight: bold; color: @title;"));
        column->addWidget(heading);
    }
    for (const KindBreakdown::Row &row : rows) {
        column->addSpacing(16);
        // The kind goes into the object name, which lets each value label be found on its own;
        // m_breakdown keeps the labels in row order.
        m_breakdown.append(addRow(column, KindBreakdown::name(row.kind), QString::number(row.correct) + u'/' + QString::number(row.total),
                                  QStringLiteral("breakdownValue%1").arg(row.kind)));
    }
    if (m_wrong.isEmpty()) {
        column->addSpacing(30);
        auto *note = new QLabel(S::current().mistakes_nothing_wrong());
        note->setObjectName(QStringLiteral("nothingWrongNote"));
        note->setWordWrap(true);
        Theme::style(note, Component::statusText);
        column->addWidget(note);
    }
}

QWidget *TestReportsPage::buildBottomBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("reportBottomBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    // The object name in the selector limits the background to the bar itself, so the buttons
    // inside do not inherit it.
    Theme::style(bar, QStringLiteral("QWidget#reportBottomBar { background: @bar; }"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 10, 10, 10);
    m_details = new QPushButton(S::current().Exam_Details(), bar);
    m_details->setObjectName(QStringLiteral("examDetailsButton"));
    m_retake = new QPushButton(S::current().Retake_Exam(), bar);
    m_retake->setObjectName(QStringLiteral("retakeExamButton"));
    m_reviewWrong = new QPushButton(S::current().mistakes_review_wrong(), bar);
    m_reviewWrong->setObjectName(QStringLiteral("reviewWrongButton"));
    m_retryWrong = new QPushButton(S::current().mistakes_retry_wrong(), bar);
    m_retryWrong->setObjectName(QStringLiteral("retryWrongButton"));
    for (QPushButton *button : {m_details, m_reviewWrong, m_retryWrong, m_retake}) {
        Theme::style(button, Component::bottomBarAction);
        button->setCursor(Qt::PointingHandCursor);
    }
    // Nothing wrong: nothing to review or retry, and the reason is told.
    for (QPushButton *button : {m_reviewWrong, m_retryWrong})
        DisabledReason::apply(button, !m_wrong.isEmpty(), S::current().mistakes_nothing_wrong());
    connect(m_details, &QPushButton::clicked, this, &TestReportsPage::showDetails);
    connect(m_reviewWrong, &QPushButton::clicked, this, &TestReportsPage::reviewWrong);
    // The lambda drops the returned task, and the coroutine carries on without it. That is why
    // retryWrong() itself has to check that the page outlived the wait.
    connect(m_retryWrong, &QPushButton::clicked, this, [this] { retryWrong(); });
    connect(m_retake, &QPushButton::clicked, this, [this] { _retakeExam(); });
    // Equal stretches before, between and after the buttons spread them evenly over the width.
    row->addStretch();
    for (QPushButton *button : {m_details, m_reviewWrong, m_retryWrong, m_retake}) {
        row->addWidget(button);
        row->addStretch();
    }
    return bar;
}

// Has three outcomes: the imported row when the unique code is found, a row made from the record
// when the code is missing, empty or not found, and nullopt only when the query throws. The record
// is taken by value because the coroutine needs it after the wait, when the page that passed it
// may be gone.
QCoro::Task<std::optional<ExamList>> TestReportsPage::_resolveRetakeExamList(ExamHistory record)
{
    if (record.exam_uniquecode && !record.exam_uniquecode->isEmpty()) {
        std::optional<ExamList> found;
        try {
            found = co_await ExamRepository::instance().queryExamByUniqueCode(*record.exam_uniquecode);
        } catch (const std::exception &error) {
            // Not known whether the exam is still imported: nothing is started from a guess.
            qDebug().noquote() << "retake: the exam list cannot be read:" << error.what();
            co_return std::nullopt;
        }
        if (found)
            co_return *found;
    }
    ExamList row;
    row.exam_code = record.exam_code;
    row.exam_filename = record.exam_filename;
    row.full_exam = record.full_exam;
    row.exam_imagepath = record.exam_imagepath;
    row.exam_import_date = record.exam_import_date;
    row.exam_title = record.exam_title;
    row.exam_uniquecode = record.exam_uniquecode;
    row.exam_version = record.exam_version;
    row.exam_length = record.exam_count;
    co_return row;
}

// The exam row of the report's run; when it cannot be read the candidate is told.
QCoro::Task<std::optional<ExamList>> TestReportsPage::examListOrTell()
{
    // The page can be closed during the wait. The pointer then turns null, and the toast, which
    // needs the page, is skipped.
    QPointer<TestReportsPage> self(this);
    std::optional<ExamList> row = co_await _resolveRetakeExamList(m_finished.record);
    if (self && !row)
        Toast::toast(this, S::current().run_exam_list_unreadable());
    co_return row;
}

void TestReportsPage::showDetails()
{
    // The session gets the run before the page is made, since testMainPage() is handed no run
    // itself. Passing the kept copy each time lets the details be opened again and again.
    screens().session().review(m_finished);
    pushPage(screens().testMainPage());
}

void TestReportsPage::reviewWrong()
{
    // first() below needs a non-empty list. The button is disabled in that case, but the method is
    // public and can be called directly.
    if (m_wrong.isEmpty())
        return;
    screens().session().review(m_finished, m_wrong.first());
    pushPage(screens().testMainPage(Navigator::of(this), ExamListSelectModel::Wrong));
}

QCoro::Task<> TestReportsPage::retryWrong()
{
    if (m_wrong.isEmpty())
        co_return;
    QPointer<TestReportsPage> self(this);
    const std::optional<ExamList> row = co_await examListOrTell();
    // Stops when the page is gone or no row could be read; in the second case examListOrTell() has
    // already told the candidate. Members may be used only after this check.
    if (!self || !row)
        co_return;
    screens().session().readyRetry(*row, m_finished);
    pushPage(screens().testReadyPage());
}

QCoro::Task<> TestReportsPage::_retakeExam()
{
    QPointer<TestReportsPage> self(this);
    const std::optional<ExamList> row = co_await examListOrTell();
    if (!self || !row)
        co_return;
    // Only the exam row is given, so the other setup fields keep their defaults, and nothing of
    // the finished run's wrong answers is passed on. Unlike retryWrong(), this also works after a
    // run without mistakes.
    screens().session().ready({.examList = *row});
    pushPage(screens().testReadyPage());
}

QCoro::Task<> TestReportsPage::offerPrint(PrintActions::Action initial)
{
    // The report's own copy of the finished run, as it was scored.
    PrintActions::Offer offer;
    offer.choice = PrintChoiceDialog::Choice::WrongOnly;
    // The closure captures copies of the record, the exam and the seconds instead of the page, so
    // the document can still be made if the page is closed while the offer is open.
    offer.make = [record = m_finished.record, exam = m_finished.exam, seconds = m_takeSeconds](bool wrongOnly) {
        return PrintDocument::scoreReport(record, exam, seconds, wrongOnly);
    };
    co_await PrintActions::offer(QPointer<QWidget>(this), std::move(offer), initial);
}
