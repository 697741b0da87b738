// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "core/store/ExamHistory.h"
#include "core/store/ExamList.h"

#include <QString>

class AlertDialog;
class QWidget;
class SlidableListView;

// Stored exams and runs as the import and the runner leave them, in the test's data directory:
// real rows, real encrypted copies, real files.
namespace RecordFixtures {

void signIn();
void signOut();

// An exam of `questions` single-choice questions.
Exam exam(const QString &uniqueCode, const QString &code, int questions);
// Imported: its exam_list row with the encrypted document, its stored copy and one image.
ExamList importExam(const QString &uniqueCode, const QString &code, const QString &version, int questions);
// A stored run of the exam: paused (not_finish 1) or finished, with its encrypted copy.
qint64 addRun(const QString &uniqueCode, const QString &code, qint64 notFinish, qint64 examCount,
              qint64 incompleteCount, qint64 incorrectCount, qint64 testDatetime = 1709629620000,
              const QString &timeKeys = QString()); // timeKeys: ,"timeLimitSec":...,"remainingSec":...

qsizetype storedExams();
qsizetype storedRuns(const QString &uniqueCode);

// The accessible text of each row of a list, top first.
QStringList rowTexts(const SlidableListView *view);
// Clicks the button of a row (its first one unless told).
void clickRowButton(SlidableListView *view, int row, int button = 0);
// Drags a row sideways by `dx` pixels with the mouse.
void dragRow(SlidableListView *view, int row, int dx);
// The centre of the uncovered action of the open row.
QPoint actionCentre(const SlidableListView *view);
// The confirmation of a deletion once it is open below `root`; fails the test when it does not open.
AlertDialog *confirmDialog(QWidget *root);

} // namespace RecordFixtures
