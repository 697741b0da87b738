// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The tables of our own whose rows are derived from a stored run (exam_history) and belong to it
// by its id in their "history_id" column: a run's deletion takes them with it.
struct RunDerivedTables
{
    static inline const QString runOutcomes = QStringLiteral("run_outcomes");
    static inline const QString questionOutcomes = QStringLiteral("question_outcomes");

    static QStringList names() { return {questionOutcomes, runOutcomes}; }
};
