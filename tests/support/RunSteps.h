// SPDX-License-Identifier: GPL-3.0-or-later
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
// The run prepared from the row, its stored copy decoded and cut as the setup screen cuts it,
// and started through the run session.
void startRun(const ExamList &row, const ExamSetting &setting);
// What the paused and history lists do on Continue or View: the run session opens the record.
void continueRun(const ExamHistory &row);
// A stored run of `exam` continued through the run session (live, or a review of a finished one)
// and moved to `position`, its pictures in imageDirectory, answers shown or hidden: the state
// the runner and the question views read.
void continueAt(const Exam &exam, qint64 position, const QString &imageDirectory = {}, bool answersShown = false,
                bool live = true);
// The question added to the end of the current run, its picture directory, answer display and
// mode kept, and shown: gives its position, at which the question views show it.
qint64 addToRun(const QuestionPtr &question);
QList<ExamHistory> allRuns();
// The one stored run; the test ends when there is not exactly one.
ExamHistory onlyRun();

} // namespace RunSteps
