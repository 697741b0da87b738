// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/print/PrintDocument.h"

#include "core/common/Common.h"
#include "core/l10n/S.h"
#include "core/scoring/ExamScoringService.h"
#include "core/scoring/KindBreakdown.h"
#include "core/scoring/ScoreText.h"
#include "core/session/RunCountdown.h"
#include "core/store/ExamHistory.h"
#include "core/store/LibraryPaths.h"


namespace {

// Builds the content of a printed document as plain data and draws nothing. Both run factories go
// through ofRun, which prefers the header texts of the stored record over those of the exam, gets
// the figure rows from runFigures and judges each question from the answers held in the run.
// examSheet fills its document by itself and scores nothing. The entries hold the exam's own
// question pointers, so the document shares the questions instead of copying them.
QList<PrintDocument::Figure> runFigures(const ExamHistory &record, const Exam &run, qint64 seconds)
{
    const S &s = S::current();
    const qint64 count = record.exam_count.value_or(0);
    // Whatever is not counted as incorrect counts as correct here: exam_count 40 with
    // incorrect_count 3 prints 37/40.
    const qint64 correct = count - record.incorrect_count.value_or(0);
    QList<PrintDocument::Figure> figures{
        {s.Your_Score(), ScoreText::format(record.score()) + u'%'},
        {s.Correct_answers(), QString::number(correct) + u'/' + QString::number(count)},
        {s.Mode(), record.test_mode == 0 ? s.Partial_Exam() : s.Entire_Exam()},
        {s.Date(), Common::formatDatetimeEn(record.exam_test_datetime.value_or(0))},
        {s.Takes(), Common::ConstructTime(seconds)},
    };
    // The time limit row appears only for a run with a stored time; other runs simply have one
    // figure less.
    if (const std::optional<RunCountdown::StoredTime> time = RunCountdown::storedTime(record)) {
        figures.append({s.timed_time_limit(), s.timed_report_line(RunCountdown::minutesSeconds(time->limitSec),
                                                                   RunCountdown::minutesSeconds(time->usedSec()))});
    }
    for (const KindBreakdown::Row &row : KindBreakdown::of(run))
        figures.append({KindBreakdown::name(row.kind), QString::number(row.correct) + u'/' + QString::number(row.total)});
    return figures;
}

} // namespace

PrintDocument PrintDocument::ofRun(Kind kind, const ExamHistory &record, const Exam &run, qint64 seconds, bool wrongOnly)
{
    PrintDocument document;
    document.kind = kind;
    document.heading = kind == Kind::ScoreReport ? S::current().Score_Report() : S::current().print_review_heading();
    // The exam's title steps in only when the record has none at all; a title stored as an empty
    // string is kept. The code below follows the same rule.
    document.examTitle = record.exam_title.value_or(run.ExamTitle.value_or(QString()));
    document.examCode = record.exam_code.value_or(run.ExamCode.value_or(QString()));
    document.figures = runFigures(record, run, seconds);
    document.imageDirectory = LibraryPaths::resolve(record.exam_imagepath.value_or(QString()));
    for (qsizetype i = 0; i < run.Questions.size(); ++i) {
        const QuestionOutcome outcome = ExamScoringService::outcome(*run.Questions.at(i));
        // Leaves out notScored questions as well as correct ones.
        if (wrongOnly && outcome != QuestionOutcome::incorrect)
            continue;
        // The number is the place in the whole run, not in the filtered list: if only questions 2
        // and 5 are wrong, they print as 2 and 5.
        document.entries.append({run.Questions.at(i), i + 1, outcome});
    }
    return document;
}

PrintDocument PrintDocument::scoreReport(const ExamHistory &record, const Exam &run, qint64 takeSeconds, bool wrongOnly)
{
    return ofRun(Kind::ScoreReport, record, run, takeSeconds, wrongOnly);
}

PrintDocument PrintDocument::runReview(const ExamHistory &record, const Exam &run, bool wrongOnly)
{
    // A stored run has no visit time to pass in, so its total elapsed_sec is used, 0 when absent.
    return ofRun(Kind::RunReview, record, run, record.elapsed_sec.value_or(0), wrongOnly);
}

PrintDocument PrintDocument::examSheet(const Exam &exam, const QString &imageDirectory, bool withAnswers)
{
    PrintDocument document;
    document.kind = Kind::ExamSheet;
    document.heading = withAnswers ? S::current().print_sheet_heading() : S::current().print_paper_heading();
    document.examTitle = exam.ExamTitle.value_or(QString());
    document.examCode = exam.ExamCode.value_or(QString());
    document.imageDirectory = imageDirectory;
    document.answersInPlace = withAnswers;
    // No run stands behind a sheet, so each question is entered as notScored, whatever answers it
    // may hold.
    for (qsizetype i = 0; i < exam.Questions.size(); ++i)
        document.entries.append({exam.Questions.at(i), i + 1, QuestionOutcome::notScored});
    return document;
}
