// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "core/scoring/ExamScoringResult.h"
#include "core/store/ExamHistory.h"

#include <QHash>
#include <QList>
#include <QString>

// Each finished run's question outcomes, kept in tables of our own ("run_outcomes", one row per
// run, and "question_outcomes", one row per question), so that the questions missed most are
// counted without decoding the stored runs. A run's rows belong to its exam_history row by id
// and run code: rows of a deleted run, or of an id given again to another run, are ignored and
// dropped at the next fill.
class RunOutcomes
{
public:
    RunOutcomes() = delete;

    // Keeps the outcomes of a finished run whose record has an id, replacing any it had, in one
    // transaction. Throws StoreError.
    static void store(const ExamHistory &record, const Exam &runExam, const ExamScoringResult &result);
    // When a finished run was saved, as its outcomes keep it.
    static qint64 finishedAt(const ExamHistory &record);
    // How many finished runs of the exam are stored (no copy is read).
    static qint64 finishedRuns(const QString &uniqueCode);
    // The finished runs of the exam whose outcomes are not kept yet, oldest first (ids).
    static QList<qint64> missing(const QString &uniqueCode);
    // Drops the rows of runs that are gone.
    static void dropOrphans();

    struct Misses
    {
        qint64 runs = 0;
        qint64 lastMissed = 0;
    };
    // Per question key: how many finished runs of the exam scored it incorrect, and when the
    // latest was saved. Keys are decimal IDs (byId) or text keys (QuestionKey::textKey).
    static QHash<QString, Misses> misses(const QString &uniqueCode, bool byId);

    static const QString runTable;
    static const QString questionTable;

private:
    static void createTables();
};
