// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"
#include "core/scoring/QuestionOutcome.h"

#include <QDateTime>
#include <QList>
#include <QString>

class ExamHistory;

// What goes on paper: the header texts, the figures of a run, and the questions in order with
// the outcome scoring gave each. Three kinds: the score report of a run just finished, the
// review of a stored run, and an exam's questions (a study sheet with the answers in place, or a
// paper test with an answer key at the end). Painted by DocumentWriter.
class PrintDocument
{
public:
    enum class Kind { ScoreReport, RunReview, ExamSheet };

    struct Figure
    {
        QString name;
        QString value;
    };
    struct Entry
    {
        QuestionPtr question;
        qsizetype number = 0; // its place in the run or exam, from 1
        QuestionOutcome outcome = QuestionOutcome::notScored;
    };

    Kind kind = Kind::ExamSheet;
    QString heading;   // the first line of the first page
    QString examTitle; // the header of every page, with the code
    QString examCode;
    QList<Figure> figures;
    QList<Entry> entries;
    QString imageDirectory;
    // Answers beside each question; else (an exam paper) in an answer key after the questions.
    bool answersInPlace = true;
    QDateTime printedAt = QDateTime::currentDateTime();

    bool isRun() const { return kind != Kind::ExamSheet; }

    // A run just finished, seen on its score report; takeSeconds is its last visit's time.
    static PrintDocument scoreReport(const ExamHistory &record, const Exam &run, qint64 takeSeconds, bool wrongOnly);
    // A stored run, paused or finished.
    static PrintDocument runReview(const ExamHistory &record, const Exam &run, bool wrongOnly);
    static PrintDocument examSheet(const Exam &exam, const QString &imageDirectory, bool withAnswers);

private:
    static PrintDocument ofRun(Kind kind, const ExamHistory &record, const Exam &run, qint64 seconds, bool wrongOnly);
};
