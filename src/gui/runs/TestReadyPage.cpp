// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/runs/TestReadyPage.h"

#include "core/app/TimeLimitPreference.h"
#include "core/l10n/S.h"
#include "core/mistakes/MissedRanking.h"
#include "core/mistakes/RunOutcomes.h"
#include "core/session/DecodeAXO.h"
#include "core/session/ExamSessionService.h"
#include "gui/navigation/AwaitableDialog.h"
#include "gui/navigation/Navigator.h"
#include "gui/navigation/Screens.h"
#include "gui/runs/QuestionsRangeDialog.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/AppBar.h"
#include "gui/widgets/BusyDots.h"
#include "gui/widgets/DisabledReason.h"
#include "gui/widgets/LoadingWidget.h"
#include "gui/widgets/MaterialIcons.h"
#include "gui/widgets/RangeSlider.h"
#include "gui/widgets/ReadableColumn.h"
#include "gui/widgets/ToggleSwitch.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr char16_t playIcon = 0xe037; // play_arrow
// Upper limit for the count first offered: buildMissedOption lowers it to the size of a smaller
// exam, so 12 questions give 12 and 65 give 20.
constexpr int missedDefaultCount = 20;

// Base of the label helpers below. Plain text keeps markup inside an exam's title or code visible
// as typed instead of being rendered. Wrapping is on by default; callers that put a label in a row
// beside a control switch it off again.
QLabel *plainLabel(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QLabel *textLabel(const QString &text, const QString &objectName, const QString &style, QWidget *parent)
{
    QLabel *label = plainLabel(text, objectName, parent);
    Theme::style(label, style);
    return label;
}

QLabel *textLabel(const QString &text, const QString &objectName, Component kind, QWidget *parent)
{
    QLabel *label = plainLabel(text, objectName, parent);
    Theme::style(label, kind);
    return label;
}

// A line of the screen's plain text.
QLabel *textLabel(const QString &text, const QString &objectName, QWidget *parent)
{
    return textLabel(text, objectName, Component::bodyText, parent);
}

} // namespace

// Builds only what needs no decoded exam: the bar and the loading view, which the stack shows
// because it is its first page. The rest of the screen waits for ShowExam.
TestReadyPage::TestReadyPage(Screens &screens, QWidget *parent)
    : BasePage(screens, parent)
    , m_bar(new AppBar(screens.session().title(), this))
    , m_stack(new QStackedWidget(this))
    , m_loading(new LoadingWidget(m_stack))
{
    setObjectName(QStringLiteral("TestReadyPage"));
    setAttribute(Qt::WA_StyledBackground);
    Theme::style(this, Component::surface);
    // Drops an answer pin left in the session. buildBody reads the pin back for its switch, so
    // this has to happen before the body is built.
    screens.session().pinAnswers(false);

    QToolButton *back = m_bar->setLeading(MaterialIcons::arrowBack, QStringLiteral("backButton"));
    back->setAccessibleName(S::current().Cancel());
    back->setToolTip(S::current().Cancel());
    connect(back, &QToolButton::clicked, this, &BasePage::popPage);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_bar);
    column->addWidget(m_stack, 1);
    m_stack->addWidget(m_loading);
}

// Picks one of three ways in: home when the session holds no exam that is ready, straight to the
// body for a retry, whose questions are already at hand, or decoding the stored exam first.
void TestReadyPage::initState()
{
    const InitExam &run = screens().session().run();
    if (!run.isReady || !run.examHistory.full_exam) {
        pushHomepage();
        return;
    }
    // A retry offers its own questions, in the order of the run it came from.
    if (run.partial) {
        // Order and origin are set before ShowExam, because building the body already reads both:
        // the random switch takes m_random, and the first time limit proposal goes through
        // setup().
        m_random = run.partial->isRandom;
        m_origin = run.partial->origin;
        // A clone, because ShowExam moves its argument into the page while the run keeps its own
        // exam.
        ShowExam(run.partial->exam.clone());
        return;
    }
    // Not awaited: the coroutine runs until its first wait and then carries on by itself, with the
    // loading view on screen meanwhile.
    _decodeExam();
}

// Ends in ShowExam or in a note that the exam is unreadable. A thrown error only leaves `decoded`
// empty, so both outcomes pass the same check that the page still exists.
QCoro::Task<> TestReadyPage::_decodeExam()
{
    QPointer<TestReadyPage> self(this);
    std::optional<Exam> decoded;
    try {
        decoded = co_await DecodeAXO();
    } catch (const std::exception &error) {
        qDebug().noquote() << "setup: the stored exam copy cannot be decoded:" << error.what();
    }
    // The page can be closed during the wait; from here on every step touches its members.
    if (!self)
        co_return;
    if (!decoded) {
        showNote(S::current().run_exam_unreadable());
        co_return;
    }
    ShowExam(std::move(*decoded));
}

// Takes ownership of the exam and swaps the loading view for the setup body. The members come
// first, since buildBody and the setup() it calls read the exam and the range from them.
void TestReadyPage::ShowExam(Exam exam)
{
    m_exam = std::move(exam);
    m_decoded = true;
    const qsizetype count = m_exam.Questions.size();
    m_questionCount = double(count);
    // Label and end get the full range only while unset: for 65 questions "1 - 65" and 65.
    // takeRange replaces both together later.
    if (m_rangeLabel.isEmpty())
        m_rangeLabel = QStringLiteral("1 - ") + QString::number(qint64(m_questionCount));
    if (m_rangeEnd == 0)
        m_rangeEnd = int(count);

    auto *scroll = new QScrollArea(m_stack);
    scroll->setObjectName(QStringLiteral("setupScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(buildBody());
    m_stack->addWidget(scroll);
    // Adding a page to a stack that already has one does not show it, so the switch is made
    // explicitly.
    m_stack->setCurrentWidget(scroll);
    // An exam without questions gets no Start button, so there may be nothing to focus.
    if (m_start)
        m_start->setFocus();
}

QWidget *TestReadyPage::ExamTitle()
{
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("examTitleBlock"));
    auto *column = new QVBoxLayout(block);
    column->setSpacing(0);
    column->addWidget(textLabel(S::current().Exam() + m_exam.ExamCode.value_or(QString()), QStringLiteral("examCodeLabel"),
                                QStringLiteral("color: @title; font-size: $heading; font-weight: bold;"), block));
    // The title is optional. With one, the whole block is indented by 30 and the title sits 10
    // below the code; without one, the code stands flush with the lines under it.
    if (m_exam.ExamTitle) {
        column->setContentsMargins(30, 0, 0, 0);
        column->addSpacing(10);
        column->addWidget(textLabel(*m_exam.ExamTitle, QStringLiteral("examTitleLabel"), Component::secondaryText, block));
    } else {
        column->setContentsMargins(0, 0, 0, 0);
    }
    return block;
}

// The row's layout takes over the toggle as a child, so callers may pass one without a parent. The
// row ends in a stretch, and timeLimitRow counts on that when it inserts its minutes before the
// last item.
QWidget *TestReadyPage::switchRow(const QString &text, ToggleSwitch *toggle)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = textLabel(text, QString(), QStringLiteral("font-size: $body; font-weight: bold; color: @ink;"), row);
    label->setWordWrap(false);
    label->setBuddy(toggle);
    // The visible text may be padded with spaces for layout; the name given to screen readers is
    // not.
    toggle->setAccessibleName(text.trimmed());
    layout->addWidget(label);
    layout->addWidget(toggle);
    layout->addStretch();
    return row;
}

// Builds the controls from m_exam in display order and keeps pointers to those read later by
// setup() and the refresh methods. The time limit row is built before the missed option, so its
// first proposal is made with that option counted as off.
QWidget *TestReadyPage::buildBody()
{
    const S &s = S::current();
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("setupBody"));
    Theme::style(body, Component::surface);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(40, 30, 40, 30);
    ReadableColumn::keep(body);
    column->setSpacing(16);

    column->addWidget(ExamTitle());
    column->addWidget(textLabel(s.Version() + m_exam.ExamVersion.value_or(QString()), QStringLiteral("versionLabel"), body));
    column->addWidget(textLabel(s.Questions() + QString::number(m_exam.Questions.size()), QStringLiteral("questionCountLabel"), body));

    auto *tips = textLabel(s.test_tips(), QStringLiteral("testTips"),
                           QStringLiteral("border: 1px solid @outline; border-radius: 6px; padding: 12px; font-size: $small;"
                                          " color: @noteText;"),
                           body);
    column->addWidget(tips);

    // This early return leaves the switches, the range and Start unbuilt, which is why other
    // methods test those pointers before using them.
    if (m_exam.Questions.isEmpty()) {
        // Nothing to answer: no range, no order, no Start.
        column->addWidget(textLabel(s.run_no_questions(), QStringLiteral("noQuestionsNote"),
                                    QStringLiteral("font-size: $body; color: @error;"), body));
        column->addStretch();
        return body;
    }

    m_showAnswer = new ToggleSwitch(body);
    m_showAnswer->setObjectName(QStringLiteral("showAnswerSwitch"));
    // Set before the connection below, so that showing the present state does not write it back to
    // the session.
    m_showAnswer->setChecked(screens().session().answerDisplay().pinned);
    connect(m_showAnswer, &ToggleSwitch::toggled, this, [this](bool on) { screens().session().pinAnswers(on); });
    column->addWidget(switchRow(s.Show_Answer(), m_showAnswer));

    auto *rangeRow = new QWidget(body);
    auto *rangeLayout = new QHBoxLayout(rangeRow);
    rangeLayout->setContentsMargins(0, 0, 0, 0);
    rangeLayout->setSpacing(0);
    rangeLayout->addWidget(textLabel(s.Questions_Range(), QString(), QStringLiteral("font-size: $body; font-weight: bold;"), rangeRow));
    rangeLayout->addSpacing(10);
    m_rangeLabelView = textLabel(m_rangeLabel, QStringLiteral("rangeLabel"), rangeRow);
    m_rangeLabelView->setWordWrap(false);
    rangeLayout->addWidget(m_rangeLabelView);
    rangeLayout->addSpacing(10);
    m_setting = new QPushButton(s.Setting(), rangeRow);
    m_setting->setObjectName(QStringLiteral("settingButton"));
    m_setting->setAccessibleName(s.Setting() + QStringLiteral(": ") + s.Questions_Range());
    m_setting->setCursor(Qt::PointingHandCursor);
    Theme::style(m_setting, Component::inlineAction);
    connect(m_setting, &QPushButton::clicked, this, &TestReadyPage::openRangeDialog);
    rangeLayout->addWidget(m_setting);
    rangeLayout->addStretch();
    column->addWidget(rangeRow);

    m_randomSwitch = new ToggleSwitch(body);
    m_randomSwitch->setObjectName(QStringLiteral("randomSwitch"));
    m_randomSwitch->setChecked(m_random);
    connect(m_randomSwitch, &ToggleSwitch::toggled, this, [this](bool on) { m_random = on; });
    column->addWidget(switchRow(s.Random(), m_randomSwitch));
    column->addWidget(timeLimitRow());
    // The option is absent, not just disabled, when there is nothing to rank: buildMissedOption
    // then returns null.
    if (QWidget *missed = buildMissedOption(body))
        column->addWidget(missed);

    // The spacer comes on top of the column's own spacing: 20 - 16 = 4, and 4 + 16 gives a gap of
    // 20 above Start.
    column->addSpacing(20 - column->spacing());
    m_start = new QPushButton(s.Start(), body);
    // The colour is drawn into the icon, so the icon has to be made again when the theme changes.
    Theme::follow(m_start, [start = m_start] { start->setIcon(MaterialIcons::icon(playIcon, Theme::color(ThemeRole::OnPrimary), 22)); });
    m_start->setObjectName(QStringLiteral("startButton"));
    m_start->setCursor(Qt::PointingHandCursor);
    m_start->setMinimumHeight(44);
    Theme::style(m_start, Component::raisedButton, QStringLiteral("padding: 8px 28px;"));
    connect(m_start, &QPushButton::clicked, this, &TestReadyPage::_start);
    column->addWidget(m_start, 0, Qt::AlignLeft);
    column->addStretch();
    return body;
}

// The time limit: a switch and its minutes, as proposed for the run set up (RunSetup).
QWidget *TestReadyPage::timeLimitRow()
{
    const S &s = S::current();
    // Neither the limit switch nor the minutes exist yet, so setup() leaves its limit at the
    // default here.
    const TimeLimitPreference::Choice choice = setup().proposedLimit(m_exam.UniqueCode);
    m_timeLimitSwitch = new ToggleSwitch;
    m_timeLimitSwitch->setObjectName(QStringLiteral("timeLimitSwitch"));
    m_timeLimitSwitch->setChecked(choice.timed);
    QWidget *row = switchRow(s.timed_time_limit(), m_timeLimitSwitch);

    m_timeLimitMinutes = new QSpinBox(row);
    m_timeLimitMinutes->setObjectName(QStringLiteral("timeLimitMinutes"));
    m_timeLimitMinutes->setRange(TimeLimitPreference::shortestMinutes, TimeLimitPreference::longestMinutes);
    m_timeLimitMinutes->setValue(choice.minutes);
    m_timeLimitMinutes->setSuffix(s.timed_minutes_suffix());
    m_timeLimitMinutes->setAccessibleName(s.timed_minutes_name());
    Theme::style(m_timeLimitMinutes, Component::numberField);
    // Captures the spin box pointer by value, because the lambda stays connected after this method
    // has returned.
    const auto minutesFollowSwitch = [minutes = m_timeLimitMinutes](bool on) {
        DisabledReason::apply(minutes, on, S::current().timed_minutes_off(), S::current().timed_minutes_name());
    };
    // Called once by hand: the switch got its state before the connection below, so no signal
    // brings the minutes into line with it.
    minutesFollowSwitch(choice.timed);
    // The cast holds because switchRow gives each row a QHBoxLayout; changing that layout there
    // means changing this too.
    auto *layout = static_cast<QHBoxLayout *>(row->layout());
    // Both inserts go before the closing stretch. The row holds label, switch and stretch, so the
    // gap goes in at 2; the count is then 4 and the minutes go in at 3, giving label, switch, gap,
    // minutes, stretch.
    layout->insertSpacing(layout->count() - 1, 16);
    layout->insertWidget(layout->count() - 1, m_timeLimitMinutes);
    connect(m_timeLimitSwitch, &ToggleSwitch::toggled, m_timeLimitMinutes, minutesFollowSwitch);
    // Once the candidate has chosen, the choice stays; until then it follows the run set up.
    const auto chosen = [this] {
        // The same signals fire when refreshProposedLimit sets the values; m_proposing tells those
        // changes from the candidate's own.
        if (!m_proposing)
            m_limitChosen = true;
    };
    // Connected after the initial values are set, otherwise the first proposal would already count
    // as a choice.
    connect(m_timeLimitSwitch, &ToggleSwitch::toggled, this, chosen);
    connect(m_timeLimitMinutes, &QSpinBox::valueChanged, this, chosen);
    return row;
}

// The time limit follows what the run will hold (the range, the missed questions), unless the
// candidate chose one; while the limit is off its minutes follow in any case.
void TestReadyPage::refreshProposedLimit()
{
    // Without questions there is no time limit row to refresh.
    if (!m_timeLimitSwitch)
        return;
    const TimeLimitPreference::Choice proposal = setup().proposedLimit(m_exam.UniqueCode);
    // The setters below emit their signals before they return, so the flag has to stay up around
    // all of them.
    m_proposing = true;
    // Three cases: nothing chosen yet, and both switch and minutes follow; chosen but off, and
    // only the minutes follow; chosen and on, and nothing changes. A candidate who set 45 minutes
    // keeps 45 after narrowing the range.
    if (!m_limitChosen) {
        m_timeLimitSwitch->setChecked(proposal.timed);
        m_timeLimitMinutes->setValue(proposal.minutes);
    } else if (!m_timeLimitSwitch->isChecked()) {
        m_timeLimitMinutes->setValue(TimeLimitPreference::proposedMinutes(setup().plannedCount()));
    }
    m_proposing = false;
}

// Gathers the present choices into one value, used for the time limit proposals and for the start
// itself. It is also called while the body is still being built, so controls that do not exist yet
// are left out or count as off.
RunSetup TestReadyPage::setup() const
{
    RunSetup chosen;
    chosen.offered = m_exam.Questions.size();
    chosen.limited = !m_origin.isEmpty();
    chosen.origin = m_origin;
    chosen.rangeStart = m_rangeStart;
    chosen.rangeEnd = m_rangeEnd;
    chosen.random = m_random;
    // Read from the session, not from the switch: the session holds this setting and the switch
    // only passes it on.
    chosen.showAnswers = screens().session().answerDisplay().pinned;
    chosen.missedOnly = m_missedSwitch && m_missedSwitch->isChecked();
    chosen.missedRanking = m_ranking;
    // Before the ranking is known the run is taken to hold the chosen count.
    chosen.missedCount = m_missedCount ? m_missedCount->value() : 0;
    // With 20 chosen the list gets positions 0 to 19, enough to give the run a length for the time
    // proposal. These positions are not the missed questions; refreshStart holds Start back until
    // the real ranking is in.
    if (chosen.missedOnly && !m_rankingReady) {
        chosen.missedRanking.clear();
        for (qsizetype i = 0; i < chosen.missedCount; ++i)
            chosen.missedRanking.append(i);
    }
    // One test covers both controls, as timeLimitRow creates the switch and the minutes together.
    if (m_timeLimitSwitch)
        chosen.limit = {.timed = m_timeLimitSwitch->isChecked(), .minutes = m_timeLimitMinutes->value()};
    return chosen;
}

// Returns null for a retry, for an exam with no finished run and when the runs cannot be counted.
// In each of these `finished` stays 0, so a failed count costs only this option and not the
// screen.
QWidget *TestReadyPage::buildMissedOption(QWidget *parent)
{
    const InitExam &run = screens().session().run();
    qint64 finished = 0;
    try {
        if (!run.partial)
            finished = RunOutcomes::finishedRuns(m_exam.UniqueCode.value_or(QString()));
    } catch (const std::exception &error) {
        qDebug().noquote() << "setup: the finished runs cannot be counted:" << error.what();
    }
    if (finished == 0)
        return nullptr;
    const S &s = S::current();
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("missedOption"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    m_missedSwitch = new ToggleSwitch(box);
    m_missedSwitch->setObjectName(QStringLiteral("missedSwitch"));
    connect(m_missedSwitch, &ToggleSwitch::toggled, this, &TestReadyPage::missedToggled);
    column->addWidget(switchRow(s.mistakes_practise_missed(), m_missedSwitch));

    auto *countRow = new QHBoxLayout;
    countRow->setContentsMargins(0, 0, 0, 0);
    auto *countLabel = textLabel(s.mistakes_practise_count(), QString(), QStringLiteral("font-size: $label; color: @ink;"), box);
    countLabel->setWordWrap(false);
    m_missedCount = new QSpinBox(box);
    m_missedCount->setObjectName(QStringLiteral("missedCount"));
    m_missedCount->setAccessibleName(s.mistakes_practise_count());
    // The exam has at least one question here, because buildBody returns earlier for an empty one,
    // so the range is never upside down.
    m_missedCount->setRange(1, int(m_exam.Questions.size()));
    m_missedCount->setValue(std::min<int>(missedDefaultCount, int(m_exam.Questions.size())));
    // The switch starts off and the count with it; missedToggled enables it.
    m_missedCount->setEnabled(false);
    // Connected after setValue, so only later changes of the count ask for a new proposal.
    connect(m_missedCount, &QSpinBox::valueChanged, this, &TestReadyPage::refreshProposedLimit);
    countLabel->setBuddy(m_missedCount);
    countRow->addWidget(countLabel);
    countRow->addWidget(m_missedCount);
    m_missedBusy = new BusyDots(ThemeRole::Primary, 24, 1200, box);
    m_missedBusy->setObjectName(QStringLiteral("missedBusy"));
    m_missedBusy->hide();
    countRow->addWidget(m_missedBusy);
    countRow->addStretch();
    column->addLayout(countRow);
    m_missedStatus = textLabel(QString(), QStringLiteral("missedStatus"), Component::statusText, box);
    m_missedStatus->hide();
    column->addWidget(m_missedStatus);
    return box;
}

// While the option is on the run is made of the ranked questions: the range does not apply.
void TestReadyPage::missedToggled(bool on)
{
    if (m_missedCount)
        m_missedCount->setEnabled(on);
    if (m_setting)
        DisabledReason::apply(m_setting, !on, S::current().mistakes_range_off());
    // The ranking is loaded on first use and then kept, so switching off and on does not count
    // again. After a failed load both flags are false, and the next switching on tries once more.
    if (on && !m_rankingReady && !m_rankingLoading)
        loadRanking();
    refreshStart();
    refreshProposedLimit();
}

// Counts the missed questions while the page stays usable, then stores their positions in
// m_ranking and refreshes what depends on them. missedToggled starts it without waiting for it.
QCoro::Task<> TestReadyPage::loadRanking()
{
    QPointer<TestReadyPage> self(this);
    const QString code = m_exam.UniqueCode.value_or(QString());
    // Raised before the first wait, so that toggling the option meanwhile does not start a second
    // count.
    m_rankingLoading = true;
    m_missedBusy->show();
    m_missedStatus->hide();
    refreshStart();
    QList<MissedQuestion> ranking;
    bool readable = true;
    try {
        // Made before the wait: a temporary in an awaited expression may be destroyed twice, and
        // a second destruction of this QPointer would let go of the screen's guard too early.
        const MissedRanking::Progress progress = [self](qsizetype done, qsizetype total) {
            if (self)
                self->showFillProgress(done, total);
        };
        QCoro::Task<MissedRanking::Filled> filling = MissedRanking::fill(code, progress);
        const MissedRanking::Filled filled = co_await std::move(filling);
        // Checked inside the try as well, because the ranking on the next line reads m_exam from
        // the page.
        if (!self)
            co_return;
        ranking = MissedRanking::rank(m_exam, code, -1, filled.unstored);
    } catch (const std::exception &error) {
        qDebug().noquote() << "setup: the missed questions cannot be counted:" << error.what();
        readable = false;
    }
    // An error thrown by the wait skips the check inside the try, so the page is checked again
    // before its members are touched.
    if (!self)
        co_return;
    m_rankingLoading = false;
    // Ready means counted, even with nothing found: an empty ranking is a result and is not loaded
    // again, a failed one may be.
    m_rankingReady = readable;
    m_ranking.clear();
    for (const MissedQuestion &missed : std::as_const(ranking))
        m_ranking.append(missed.position);
    m_missedBusy->hide();
    if (!readable || m_ranking.isEmpty()) {
        m_missedStatus->setText(readable ? S::current().mistakes_nothing_missed() : S::current().mistakes_runs_not_counted());
        m_missedStatus->show();
    } else {
        m_missedStatus->hide();
    }
    // Comes after the status text is set, because refreshStart passes that text on as the reason
    // why Start is disabled.
    refreshStart();
    // Until now the proposal assumed the chosen count; setup() now hands over the real ranking,
    // which may be shorter.
    refreshProposedLimit();
}

// Called back while the runs are being counted. loadRanking hid the status line at its beginning,
// so it has to be shown again here.
void TestReadyPage::showFillProgress(qsizetype done, qsizetype total)
{
    m_missedStatus->setText(S::current().mistakes_counting_runs(done, total));
    m_missedStatus->show();
}

// Start is open whenever the missed option is off or was not built. With the option on it needs a
// finished ranking holding at least one question.
void TestReadyPage::refreshStart()
{
    if (!m_start)
        return;
    const bool missedOn = m_missedSwitch && m_missedSwitch->isChecked();
    // Counting, nothing to practise, or the runs unreadable: the status under the option says which.
    DisabledReason::apply(m_start, !missedOn || (m_rankingReady && !m_ranking.isEmpty()),
                          m_missedStatus ? m_missedStatus->text() : QString());
}

// Takes the place of the loading view for good: no body is built after it, so the bar's back
// button is what remains to use.
void TestReadyPage::showNote(const QString &text)
{
    auto *note = textLabel(text, QStringLiteral("setupNote"), QStringLiteral("font-size: $body; color: @error; padding: 40px;"),
                           m_stack);
    note->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(note);
    m_stack->setCurrentWidget(note);
}

void TestReadyPage::openRangeDialog()
{
    showRangeSliderDialog(int(m_questionCount), {m_rangeStart, m_rangeEnd},
                          [this](int start, int end) { takeRange(start, end); });
}

// Opens the dialog on the current range and hands the outcome to the callback. The callback also
// runs after Cancel, then with the unchanged range. It captures the page, so it must not be called
// once the page is gone.
QCoro::Task<> TestReadyPage::showRangeSliderDialog(int questionCount, std::pair<int, int> current,
                                                   std::function<void(int, int)> callback)
{
    QPointer<TestReadyPage> self(this);
    // Guarded because the dialog is a child of the page and may be destroyed during the wait.
    QPointer<QuestionsRangeDialog> dialog = new QuestionsRangeDialog(questionCount, current.first, current.second, this);
    const int result = co_await AwaitableDialog::open(dialog);
    if (!self)
        co_return;
    std::pair<int, int> chosen = current;
    if (dialog) {
        if (result == QDialog::Accepted)
            chosen = {dialog->slider()->lowerValue(), dialog->slider()->upperValue()};
        // The dialog outlives its closing so that the slider can be read; it is released only
        // after that.
        dialog->deleteLater();
    }
    callback(chosen.first, chosen.second);
}

// Numbers and label change together: 11 and 30 are what setup() reads, "11 - 30" is what the row
// shows. The proposal comes last, since it is worked out from the new range.
void TestReadyPage::takeRange(int start, int end)
{
    m_rangeStart = start;
    m_rangeEnd = end;
    m_rangeLabel = QString::number(start) + QStringLiteral(" - ") + QString::number(end);
    if (m_rangeLabelView)
        m_rangeLabelView->setText(m_rangeLabel);
    refreshProposedLimit();
}

void TestReadyPage::_start()
{
    // A refused start leaves the candidate on this screen with the choices intact. The session has
    // to be started before the runner is opened, because TestMainPage goes back home when it finds
    // none started.
    if (!screens().session().start(m_exam, setup()))
        return;
    pushPage(screens().testMainPage(Navigator::of(this)));
}
