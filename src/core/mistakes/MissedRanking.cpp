// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mistakes/MissedRanking.h"

#include "core/app/AppSettings.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/EncryptUtils.h"
#include "core/mistakes/QuestionKey.h"
#include "core/mistakes/RunOutcomes.h"
#include "core/scoring/ExamScoringService.h"
#include "core/store/DbHelper.h"
#include "core/store/ListingQueries.h"
#include "core/store/StoreError.h"

#include <QDebug>

#include <algorithm>

// Finds the questions of an exam that its earlier runs got wrong most often. Filling decodes and
// scores the runs that have no outcomes yet and stores the results; a run that cannot be stored is
// added to the returned Filled instead. Ranking merges the stored counts with those unstored ones,
// so filling comes first and its unstored part is handed on to the ranking.
QCoro::Task<MissedRanking::Filled> MissedRanking::fill(QString uniqueCode, Progress progress)
{
    const bool writable = !DbHelper::instance().isReadOnly();
    if (writable)
        RunOutcomes::dropOrphans();
    const QList<qint64> ids = RunOutcomes::missing(uniqueCode);
    Filled filled;
    qsizetype done = 0;
    for (qint64 id : ids) {
        if (progress)
            progress(done, ids.size());
        const std::optional<ExamHistory> record = co_await ListingQueries::runById(id);
        if (record) {
            Exam exam;
            try {
                // A record without an exam copy leaves the Exam empty and still goes through
                // scoring and keeping.
                if (record->full_exam && !record->full_exam->isEmpty()) {
                    // The key is taken here, on the calling thread; the decoding runs on a worker.
                    EncryptUtils::initAes(AppSettings::current().examKey);
                    exam = co_await AxoHandle::jsonDecodeAXO(*record->full_exam);
                }
            } catch (const std::exception &error) {
                qDebug().noquote() << QStringLiteral("missed questions: run %1 cannot be read: %2")
                                          .arg(id)
                                          .arg(QString::fromUtf8(error.what()));
                // One unreadable copy counts as an empty exam, so the loop goes on to the next
                // run.
                exam = Exam{};
            }
            const ExamScoringResult result = ExamScoringService().score(exam);
            if (keep(*record, exam, result, writable))
                ++filled.kept;
            else
                filled.unstored.add(*record, exam, result);
        }
        // Ids whose record was not found count too, so the progress still reaches the total.
        ++done;
    }
    // With three runs the calls are 0, 1 and 2 of 3, then 3 of 3 here; with none there is no call.
    if (progress && !ids.isEmpty())
        progress(done, ids.size());
    co_return filled;
}

// False tells the caller to count this run in memory; a StoreError is logged and ends here, so
// filling continues.
bool MissedRanking::keep(const ExamHistory &record, const Exam &exam, const ExamScoringResult &result, bool writable)
{
    if (!writable)
        return false;
    try {
        RunOutcomes::store(record, exam, result);
        return true;
    } catch (const StoreError &error) {
        qDebug().noquote() << QStringLiteral("missed questions: the outcomes of run %1 are counted but not kept: %2")
                                  .arg(record.id.value_or(0))
                                  .arg(error.message());
        return false;
    }
}

QList<MissedQuestion> MissedRanking::rank(const Exam &exam, const QString &uniqueCode, qsizetype limit,
                                         const UnstoredMisses &unstored)
{
    // One kind of key, ID or text, must serve the stored counts, the unstored ones and the lookup
    // below, or they would not match.
    const bool byId = QuestionKey::idsUsable(exam);
    QHash<QString, RunOutcomes::Misses> counts = RunOutcomes::misses(uniqueCode, byId);
    unstored.addTo(counts, byId);
    QList<MissedQuestion> ranked;
    QSet<QString> taken; // questions sharing a text share one count: listed once
    for (qsizetype position = 0; position < exam.Questions.size(); ++position) {
        const Questions &question = *exam.Questions.at(position);
        const QString key = byId ? QString::number(*question.ID) : QuestionKey::textKey(question);
        const auto found = counts.constFind(key);
        if (found == counts.cend() || taken.contains(key))
            continue;
        taken.insert(key);
        ranked.append({position, found->runs, found->lastMissed});
    }
    // Most misses first, then the latest miss; full ties keep the exam's order.
    std::stable_sort(ranked.begin(), ranked.end(), [](const MissedQuestion &a, const MissedQuestion &b) {
        return a.misses != b.misses ? a.misses > b.misses : a.lastMissed > b.lastMissed;
    });
    // A negative limit keeps the whole list, 0 empties it.
    if (limit >= 0 && ranked.size() > limit)
        ranked.resize(limit);
    return ranked;
}
