// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "core/exam/ExamSetting.h"
#include "core/session/RunSetup.h"
#include "gui/navigation/BasePage.h"

#include <QCoroTask>

#include <functional>

class AppBar;
class BusyDots;
class LoadingWidget;
class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class Screens;
class ToggleSwitch;

// The setup screen of a new run: what the exam is, the range of questions, the order, the answer
// display, the questions missed most and the time limit, held as a RunSetup; Start has the run
// session build the run from it and opens the runner. Reads the prepared run state in
// ExamSessionService; shows the loading view while the stored exam copy is decoded.
class TestReadyPage : public BasePage
{
    Q_OBJECT
public:
    explicit TestReadyPage(Screens &screens, QWidget *parent = nullptr);

    // The screen's state.
    bool isRandom() const { return m_random; }
    int rangeStart() const { return m_rangeStart; }
    int rangeEnd() const { return m_rangeEnd; }
    QString rangeLabelText() const { return m_rangeLabel; }
    const Exam &exam() const { return m_exam; }
    bool isDecoded() const { return m_decoded; }
    // What the screen has chosen so far.
    RunSetup setup() const;

    // Shows the range dialog; once it has closed and the screen is still shown, calls back with
    // the chosen range, or with `current` when the dialog was cancelled.
    QCoro::Task<> showRangeSliderDialog(int questionCount, std::pair<int, int> current,
                                        std::function<void(int, int)> callback);

    QPushButton *startButton() const { return m_start; }
    QPushButton *settingButton() const { return m_setting; }
    ToggleSwitch *showAnswerSwitch() const { return m_showAnswer; }
    ToggleSwitch *randomSwitch() const { return m_randomSwitch; }
    ToggleSwitch *timeLimitSwitch() const { return m_timeLimitSwitch; }
    QSpinBox *timeLimitMinutes() const { return m_timeLimitMinutes; }
    QLabel *rangeLabel() const { return m_rangeLabelView; }
    // The option to practise the questions missed most in the exam's finished runs; absent when
    // it has none, or when the run is already limited (a retry).
    ToggleSwitch *missedSwitch() const { return m_missedSwitch; }
    QSpinBox *missedCount() const { return m_missedCount; }
    QLabel *missedStatus() const { return m_missedStatus; }
    // True once the ranking of the missed questions is known.
    bool isRankingReady() const { return m_rankingReady; }
    qsizetype rankedCount() const { return m_ranking.size(); }

protected:
    void initState() override;

private:
    QCoro::Task<> _decodeExam();
    void ShowExam(Exam exam);
    QWidget *ExamTitle();
    QWidget *buildBody();
    QWidget *switchRow(const QString &text, ToggleSwitch *toggle);
    void showNote(const QString &text);
    void openRangeDialog();
    void takeRange(int start, int end);
    QWidget *timeLimitRow();
    void _start();
    QWidget *buildMissedOption(QWidget *parent);
    void missedToggled(bool on);
    QCoro::Task<> loadRanking();
    void showFillProgress(qsizetype done, qsizetype total);
    void refreshStart();
    void refreshProposedLimit();

    bool m_random = false;
    double m_questionCount = 1;
    QString m_rangeLabel;
    int m_rangeStart = 1;
    int m_rangeEnd = 0;
    Exam m_exam;
    // The candidate touched the time limit: it no longer follows the run set up.
    bool m_limitChosen = false;
    bool m_proposing = false;
    bool m_decoded = false;
    // Where the offered questions came from, when the prepared run is limited to some.
    QString m_origin;
    bool m_rankingReady = false;
    bool m_rankingLoading = false;
    QList<qsizetype> m_ranking;

    AppBar *m_bar;
    QStackedWidget *m_stack;
    LoadingWidget *m_loading;
    QPushButton *m_start = nullptr;
    QPushButton *m_setting = nullptr;
    ToggleSwitch *m_showAnswer = nullptr;
    ToggleSwitch *m_randomSwitch = nullptr;
    QLabel *m_rangeLabelView = nullptr;
    ToggleSwitch *m_timeLimitSwitch = nullptr;
    QSpinBox *m_timeLimitMinutes = nullptr;
    ToggleSwitch *m_missedSwitch = nullptr;
    QSpinBox *m_missedCount = nullptr;
    QLabel *m_missedStatus = nullptr;
    BusyDots *m_missedBusy = nullptr;
};
