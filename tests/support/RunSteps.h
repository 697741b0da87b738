#pragma once

#include "core/exam/Exam.h"
#include "core/exam/ExamSetting.h"
#include "core/store/ExamHistory.h"
#include "core/store/ExamList.h"

#include <QList>
#include <QString>

// The steps of a run as the program takes them, on the real database file: an exam imported,
// a run started, continued or reviewed, the runs stored.
namespace RunSteps {

// The exam as an exam file's document, encrypted with the exam key of the settings.
QString encode(const Exam &exam);
Exam decode(const QString &text);
// Inserts the exam into exam_list as an import does and gives the stored row.
ExamList importRow(const Exam &exam);
// What the home list does on Start: the run prepared from the row.
void prepare(const ExamList &row);
// What the setup screen does on Start (without the screen).
void startRun(const ExamList &row, const ExamSetting &setting);
// What the paused and history lists do on Continue or View (without the screen).
void continueRun(const ExamHistory &row);
QList<ExamHistory> allRuns();

} // namespace RunSteps
