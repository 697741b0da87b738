// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/store/ExamHistory.h"
#include "core/store/ExamList.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// What the lists of exams and runs read: only the columns a list shows or needs for a deletion,
// never the stored exam copies (full_exam), which are tens of kilobytes each. The one full row is
// read by id when a listed exam or run is opened. Same order, filters, type checks and debug
// lines as the repository's queries; failures throw StoreError.
class ListingQueries
{
public:
    ListingQueries() = delete;

    enum class Runs { All, Paused, Finished };

    // Every exam, newest first: all columns except full_exam.
    static QCoro::Task<QList<ExamList>> examRows();
    // Runs newest first with id, exam_uniquecode, exam_code, exam_title, exam_test_datetime, not_finish,
    // exam_count, incomplete_count, incorrect_count, elapsed_sec and test_mode (the progress chart's
    // tooltip and figures); the others stay absent. A code that is
    // absent or empty means all exams (not used for Runs::All).
    static QCoro::Task<QList<ExamHistory>> runRows(Runs which, std::optional<QString> code = std::nullopt);

    // The unique codes of the exams imported here, normalized (ExamCode): a run of any other
    // exam came from another computer, or its exam was deleted here.
    static QCoro::Task<QSet<QString>> importedExamCodes();

    // The whole row with this id, or none when it is gone.
    static QCoro::Task<std::optional<ExamList>> examById(qint64 id);
    static QCoro::Task<std::optional<ExamHistory>> runById(qint64 id);

    // The columns the listings read.
    static const QStringList &examColumns();
    static const QStringList &runColumns();
};
