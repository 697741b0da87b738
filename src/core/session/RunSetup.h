// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/TimeLimitPreference.h"
#include "core/exam/ExamSetting.h"

#include <QList>
#include <QString>

#include <optional>

// What the setup screen chose for a new run: the questions it offers (the whole exam, or the
// prepared retry), the range, the order, the answer display, the questions missed most and the
// time limit. The run session builds the run from it (ExamSessionService::start).
struct RunSetup
{
    // The questions offered: the exam's, or those of the prepared partial run (a retry).
    qsizetype offered = 0;
    // The prepared run is limited to some questions (a retry): never a whole-exam run.
    bool limited = false;
    QString origin;
    int rangeStart = 1;
    int rangeEnd = 0;
    bool random = false;
    bool showAnswers = false;
    // Practise the questions missed most: their positions, most missed first, and how many.
    bool missedOnly = false;
    QList<qsizetype> missedRanking;
    int missedCount = 0;
    TimeLimitPreference::Choice limit;

    // The number of questions the run will hold.
    qsizetype plannedCount() const;
    // The whole exam in its range of all questions: the runs a remembered time limit is for.
    bool isWholeExam() const;
    // The time limit offered for this run: the exam's remembered choice for a whole-exam run,
    // else off with a minute and a half a question of the run.
    TimeLimitPreference::Choice proposedLimit(const std::optional<QString> &uniqueCode) const;
    // The positions of the questions missed most that the run takes.
    QList<qsizetype> missedPositions() const;
    // The settings the run starts with (the range as ExamHandle cuts it).
    ExamSetting setting() const;
};
