// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"

#include <QString>

#include <functional>

class QTemporaryDir;

// The data the benchmarks fill a fresh data directory with, and the reference tool on it.
namespace BenchData {

// Points the data directory and the settings file into `dir`, with the built-in exam key.
void useDirectory(const QTemporaryDir &dir);
// useDirectory, the debug line of each query off, and a signed-in user, as the screens want.
void useDirectorySignedIn(const QTemporaryDir &dir);
// Calls insertOne(0), ..., insertOne(count - 1) in one transaction on the database.
void insertInOneTransaction(int count, const std::function<void(int)> &insertOne);
// Random characters of the base64 alphabet, as long as a stored copy of the given size.
QString base64Text(int characters);
// Writes `runs` stored runs of 25 exams into exam_history in one transaction, every third one
// paused, each with a stored copy of `fullExamCharacters`.
void fillRuns(int runs, int fullExamCharacters);
// `count` choice questions (every tenth with several answers) with long texts, two thirds of
// them answered.
Exam choiceExam(int count);
// The shortest of `rounds` runs of the sqlite3 tool at `sqlite3` on the database file with
// `sql`, its output thrown away; throws when the tool fails.
double sqlite3Milliseconds(int rounds, const QString &sqlite3, const QString &sql);

} // namespace BenchData
