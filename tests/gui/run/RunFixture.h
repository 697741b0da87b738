#pragma once

#include "core/exam/Exam.h"
#include "core/exam/ExamSetting.h"
#include "core/store/ExamHistory.h"
#include "core/store/ExamList.h"

#include <QApplication>
#include <QList>
#include <QString>
#include <QWidget>

class Navigator;

// Builders and steps shared by the run screen tests: exams of every kind, the exam row an
// import leaves, the run state as the home lists and the setup screen leave it.
namespace RunFixture {

ChoicesItems choice(const QString &label, bool isCorrect);
// count questions with IDs 1..count; kinds cycle single, multiple, drag and drop, hot area, text.
Exam examOfKinds(int count, const QString &uniqueCode = QStringLiteral("RUN-1"));
// count single-choice questions with IDs 1..count (A correct).
Exam singleChoiceExam(int count, const QString &uniqueCode = QStringLiteral("RUN-1"));

// Writes the right answer into a question of any kind.
void answerCorrectly(Questions &question);

QString encode(const Exam &exam);
// Inserts the exam into exam_list as an import does and gives the stored row.
ExamList importRow(const Exam &exam);
// What the home list does on Start: the run prepared from the row.
void prepare(const ExamList &row);
// What the setup screen does on Start (without the screen).
void startRun(const ExamList &row, const ExamSetting &setting);
// What the paused and history lists do on Continue or View (without the screen).
void continueRun(const ExamHistory &row);

QList<ExamHistory> allRuns();
void signIn();
// Makes every write to the database fail (a read-only connection), or lifts it.
void setDatabaseReadOnly(bool readOnly);

QStringList screenNames(const Navigator *navigator);

// The visible top-level widget with this object name, or null.
template<typename T = QWidget>
T *visibleWindow(const QString &objectName)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->objectName() == objectName)
            return qobject_cast<T *>(widget);
    }
    return nullptr;
}

} // namespace RunFixture
