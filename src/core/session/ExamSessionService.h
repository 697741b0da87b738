#pragma once

#include "core/exam/Exam.h"
#include "core/exam/ExamSetting.h"
#include "core/store/ExamHistory.h"
#include "core/store/ExamList.h"

#include <optional>

// The front through which screens prepare, reset, continue and stamp the current run
// (Global::initExam). It offers no start: the setup screen starts the run itself.
class ExamSessionService
{
public:
    // ready({.examList = row}) or ready({.examHistory = row}).
    struct ReadyArguments
    {
        std::optional<ExamHistory> examHistory = std::nullopt;
        std::optional<ExamList> examList = std::nullopt;
    };

    static ExamSessionService &instance();

    void ready(const ReadyArguments &arguments);
    void reset();
    void continueStart(const Exam &exam, const ExamSetting &setting);
    void setExamHistory(const Exam &exam);

private:
    ExamSessionService() = default;
};
