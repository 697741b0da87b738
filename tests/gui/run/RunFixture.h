// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "core/exam/ExamSetting.h"
#include "core/store/ExamHistory.h"
#include "core/store/ExamList.h"
#include "support/RunSteps.h"
#include "ScreenSteps.h"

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

using RunSteps::allRuns;
using RunSteps::continueRun;
using RunSteps::encode;
using RunSteps::importRow;
using RunSteps::prepare;
using RunSteps::startRun;

void signIn();
// Makes every write to the database fail (a read-only connection), or lifts it.
void setDatabaseReadOnly(bool readOnly);

using ScreenSteps::screenNames;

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
