// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "core/exam/ExamSetting.h"
#include "core/session/PartialRun.h"
#include "core/store/ExamHistory.h"
#include "core/store/ExamList.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

// The state of the one current run: how it was prepared, its settings, its exam (the only store
// of the answers until a save) and its history record. ExamSessionService holds the one instance
// and alone changes it; everyone else reads it (Global::initExam).
class InitExam
{
public:
    InitExam();
    InitExam(const InitExam &) = delete;
    InitExam &operator=(const InitExam &) = delete;

    bool isStart = false;
    bool isReady = false;
    ExamHistory examHistory;
    QString examimg_path;
    QString examTitle;
    qint64 currentQuestion = 0;
    ExamSetting examSetting;
    Exam exam;
    std::optional<ExamList> examlist;
    bool isModify = true;
    // Set when the prepared run is limited to some questions; the setup screen offers them
    // instead of the stored copy.
    std::optional<PartialRun> partial;

    // Back to the idle state: every run forgotten, examlist kept.
    void init();
    // Prepares a new run from an imported exam, or the visit of a stored run from its row.
    void ready(const std::optional<ExamHistory> &examHistory, const std::optional<ExamList> &examList);
    // Begins a new run with a run exam built by ExamHandle. Encodes the run exam in the
    // background; the text becomes the record's full_exam unless the record has been replaced
    // or given a newer copy by then.
    void start(const Exam &exam, const ExamSetting &setting);
    // Begins a new visit of a stored run with its decoded copy and settings.
    void continueStart(const Exam &exam, const ExamSetting &setting);
    // Stamps the record from the run exam before a save.
    void setExamhistory(const Exam &exam);

    // Identifies the record: changes whenever init or ready put another record in place, so
    // work that waited can tell that the run it belongs to is gone.
    quint64 recordGeneration() const { return m_recordGeneration; }
    // Claims the record's full_exam for a new copy: a copy claimed earlier is then stale and
    // must not be written.
    quint64 claimFullExam() { return ++m_fullExamClaim; }
    bool isCurrentFullExamClaim(quint64 claim) const { return claim == m_fullExamClaim; }

    // The record's run code: lowercase hex MD5 of the unique code, "-" and the start time,
    // with "null" for an absent part.
    static QString testUniqueCode(const std::optional<QString> &uniqueCode, const std::optional<qint64> &testDatetime);
    // Compact JSON text of the settings: {"isRandom":false,"rangeIndexStart":1,...}.
    static QString settingText(const ExamSetting &setting);

private:
    static QCoro::Task<> encodeRunExam(std::weak_ptr<InitExam *> owner, quint64 generation, quint64 claim, Exam exam);
    void replaceRecord(ExamHistory record);

    // Lets background work find out whether this object still exists.
    std::shared_ptr<InitExam *> m_self;
    quint64 m_recordGeneration = 0;
    quint64 m_fullExamClaim = 0;
};
