// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/runs/TestReadyPage.h"

#include "core/l10n/S.h"
#include "core/session/ExamSessionService.h"
#include "core/session/DecodeAXO.h"
#include "core/session/ExamHandle.h"
#include "gui/runs/QuestionsRangeDialog.h"
#include "gui/shell/AwaitableDialog.h"
#include "gui/shell/Navigator.h"
#include "gui/shell/ScreenFactory.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/AppBar.h"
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
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr char16_t playIcon = 0xe037; // play_arrow

QLabel *textLabel(const QString &text, const QString &objectName, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    Theme::style(label, style);
    return label;
}

} // namespace

TestReadyPage::TestReadyPage(QWidget *parent)
    : BasePage(parent)
    , m_bar(new AppBar(ExamSessionService::instance().title(), this))
    , m_stack(new QStackedWidget(this))
    , m_loading(new LoadingWidget(m_stack))
{
    setObjectName(QStringLiteral("TestReadyPage"));
    setAttribute(Qt::WA_StyledBackground);
    Theme::style(this, QStringLiteral("TestReadyPage { background: @surface; }"));
    ExamSessionService::instance().pinAnswers(false);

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

void TestReadyPage::initState()
{
    const InitExam &run = ExamSessionService::instance().run();
    if (!run.isReady || !run.examHistory.full_exam) {
        pushHomepage();
        return;
    }
    _decodeExam();
}

QCoro::Task<> TestReadyPage::_decodeExam()
{
    QPointer<TestReadyPage> self(this);
    std::optional<Exam> decoded;
    try {
        decoded = co_await DecodeAXO();
    } catch (const std::exception &error) {
        qDebug().noquote() << "setup: the stored exam copy cannot be decoded:" << error.what();
    }
    if (!self)
        co_return;
    if (!decoded) {
        showNote(S::current().run_exam_unreadable());
        co_return;
    }
    ShowExam(std::move(*decoded));
}

void TestReadyPage::ShowExam(Exam exam)
{
    m_exam = std::move(exam);
    m_decoded = true;
    const qsizetype count = m_exam.Questions.size();
    m_questionCount = double(count);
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
    m_stack->setCurrentWidget(scroll);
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
                                QStringLiteral("color: @title; font-size: 18px; font-weight: bold;"), block));
    if (m_exam.ExamTitle) {
        column->setContentsMargins(30, 0, 0, 0);
        column->addSpacing(10);
        column->addWidget(textLabel(*m_exam.ExamTitle, QStringLiteral("examTitleLabel"),
                                    QStringLiteral("color: @mutedText; font-size: 16px;"), block));
    } else {
        column->setContentsMargins(0, 0, 0, 0);
    }
    return block;
}

QWidget *TestReadyPage::switchRow(const QString &text, ToggleSwitch *toggle)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = textLabel(text, QString(), QStringLiteral("font-size: 16px; font-weight: bold; color: @ink;"), row);
    label->setWordWrap(false);
    label->setBuddy(toggle);
    toggle->setAccessibleName(text.trimmed());
    layout->addWidget(label);
    layout->addWidget(toggle);
    layout->addStretch();
    return row;
}

QWidget *TestReadyPage::buildBody()
{
    const S &s = S::current();
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("setupBody"));
    Theme::style(body, QStringLiteral("QWidget#setupBody { background: @surface; }"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(40, 30, 40, 30);
    ReadableColumn::keep(body);
    column->setSpacing(16);

    column->addWidget(ExamTitle());
    const QString plain = QStringLiteral("font-size: 16px; color: @ink;");
    column->addWidget(textLabel(s.Version() + m_exam.ExamVersion.value_or(QString()), QStringLiteral("versionLabel"), plain, body));
    column->addWidget(textLabel(s.Questions() + QString::number(m_exam.Questions.size()), QStringLiteral("questionCountLabel"),
                                plain, body));

    auto *tips = textLabel(s.test_tips(), QStringLiteral("testTips"),
                           QStringLiteral("border: 1px solid @outline; border-radius: 6px; padding: 12px; font-size: 14px;"
                                          " color: @noteText;"),
                           body);
    column->addWidget(tips);

    if (m_exam.Questions.isEmpty()) {
        // Nothing to answer: no range, no order, no Start.
        column->addWidget(textLabel(s.run_no_questions(), QStringLiteral("noQuestionsNote"),
                                    QStringLiteral("font-size: 16px; color: @error;"), body));
        column->addStretch();
        return body;
    }

    m_showAnswer = new ToggleSwitch(body);
    m_showAnswer->setObjectName(QStringLiteral("showAnswerSwitch"));
    m_showAnswer->setChecked(ExamSessionService::instance().answerDisplay().pinned);
    connect(m_showAnswer, &ToggleSwitch::toggled, this, [](bool on) { ExamSessionService::instance().pinAnswers(on); });
    column->addWidget(switchRow(s.Show_Answer(), m_showAnswer));

    auto *rangeRow = new QWidget(body);
    auto *rangeLayout = new QHBoxLayout(rangeRow);
    rangeLayout->setContentsMargins(0, 0, 0, 0);
    rangeLayout->setSpacing(0);
    rangeLayout->addWidget(textLabel(s.Questions_Range(), QString(), QStringLiteral("font-size: 16px; font-weight: bold;"), rangeRow));
    rangeLayout->addSpacing(10);
    m_rangeLabelView = textLabel(m_rangeLabel, QStringLiteral("rangeLabel"), plain, rangeRow);
    m_rangeLabelView->setWordWrap(false);
    rangeLayout->addWidget(m_rangeLabelView);
    rangeLayout->addSpacing(10);
    m_setting = new QPushButton(s.Setting(), rangeRow);
    m_setting->setObjectName(QStringLiteral("settingButton"));
    m_setting->setAccessibleName(s.Setting() + QStringLiteral(": ") + s.Questions_Range());
    m_setting->setCursor(Qt::PointingHandCursor);
    Theme::style(m_setting, QStringLiteral("QPushButton { border: none; background: transparent; color: @title;"
                                           " font-size: 15px; padding: 6px 10px; font-weight: 500; }"
                                           "QPushButton:hover, QPushButton:focus { background: @accentHover; }"));
    connect(m_setting, &QPushButton::clicked, this, &TestReadyPage::openRangeDialog);
    rangeLayout->addWidget(m_setting);
    rangeLayout->addStretch();
    column->addWidget(rangeRow);

    m_randomSwitch = new ToggleSwitch(body);
    m_randomSwitch->setObjectName(QStringLiteral("randomSwitch"));
    m_randomSwitch->setChecked(m_random);
    connect(m_randomSwitch, &ToggleSwitch::toggled, this, [this](bool on) { m_random = on; });
    column->addWidget(switchRow(s.Random(), m_randomSwitch));

    column->addSpacing(20 - column->spacing());
    m_start = new QPushButton(s.Start(), body);
    Theme::follow(m_start, [start = m_start] { start->setIcon(MaterialIcons::icon(playIcon, Theme::color(ThemeRole::OnPrimary), 22)); });
    m_start->setObjectName(QStringLiteral("startButton"));
    m_start->setCursor(Qt::PointingHandCursor);
    m_start->setMinimumHeight(44);
    Theme::style(m_start, QStringLiteral("QPushButton { background: @primary; color: @onPrimary; border: none; border-radius: 4px;"
                                         " font-size: 16px; font-weight: 500; padding: 8px 28px; }"
                                         "QPushButton:hover { background: @raisedHover; }"
                                         "QPushButton:focus { border: 2px solid @raisedHover; }"));
    connect(m_start, &QPushButton::clicked, this, &TestReadyPage::_start);
    column->addWidget(m_start, 0, Qt::AlignLeft);
    column->addStretch();
    return body;
}

void TestReadyPage::showNote(const QString &text)
{
    auto *note = textLabel(text, QStringLiteral("setupNote"), QStringLiteral("font-size: 16px; color: @error; padding: 40px;"),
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

QCoro::Task<> TestReadyPage::showRangeSliderDialog(int questionCount, std::pair<int, int> current,
                                                   std::function<void(int, int)> callback)
{
    QPointer<TestReadyPage> self(this);
    QPointer<QuestionsRangeDialog> dialog = new QuestionsRangeDialog(questionCount, current.first, current.second, this);
    const int result = co_await AwaitableDialog::open(dialog);
    if (!self)
        co_return;
    std::pair<int, int> chosen = current;
    if (dialog) {
        if (result == QDialog::Accepted)
            chosen = {dialog->slider()->lowerValue(), dialog->slider()->upperValue()};
        dialog->deleteLater();
    }
    callback(chosen.first, chosen.second);
}

void TestReadyPage::takeRange(int start, int end)
{
    m_rangeStart = start;
    m_rangeEnd = end;
    m_rangeLabel = QString::number(start) + QStringLiteral(" - ") + QString::number(end);
    if (m_rangeLabelView)
        m_rangeLabelView->setText(m_rangeLabel);
}

void TestReadyPage::_start()
{
    m_settings = ExamSetting{};
    m_settings.isRandom = m_random;
    m_settings.isShowanswer = ExamSessionService::instance().answerDisplay().pinned;
    m_settings.rangeIndexStart = m_rangeStart;
    m_settings.rangeIndexEnd = m_rangeEnd;

    // A fresh copy for each run: the run records its answers into its question objects, and a
    // second Start from this screen must not begin with the first run's answers or cut list.
    Exam exam = m_exam.clone();
    exam.Questions = ExamHandle().initExam(exam.Questions, m_random, m_rangeEnd, m_rangeStart);
    ExamSessionService::instance().start(exam, m_settings);
    pushPage(ScreenFactory::testMainPage(Navigator::of(this)));
}
