// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "core/store/ExamHistory.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Runs of one small exam, and the open library's runs, for the sync tests.
namespace SyncRuns {

inline const QString examCode = QStringLiteral("SYNC-1");
inline const QString ada = QStringLiteral("ada@example.com");
inline const QString bob = QStringLiteral("bob@example.com");
inline const QString password = QStringLiteral("abcd1234");

Exam fourQuestions();
// A run of the exam, the questions at `wrong` answered wrongly.
ExamHistory run(qint64 startedAt, const QList<qsizetype> &wrong, qint64 notFinish);

QList<ExamHistory> rows();
std::optional<ExamHistory> rowOf(const QString &code);
QStringList codes();
// Stores the run, over the stored run of the same code when there is one.
void save(ExamHistory record);

} // namespace SyncRuns
