// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/progress/ProgressSeries.h"

#include "core/scoring/PassRule.h"
#include "core/store/ExamCode.h"

#include <QHash>

#include <algorithm>

namespace {

// Turns stored history rows into points for the progress chart. Both list builders drop unfinished
// runs, convert the rest with pointOf and sort them by time. fromRows also groups the runs by exam
// key, and it relies on the sorted points to rank the exams by their latest run before cutting the
// list to the limit.
bool isFinished(const ExamHistory &run)
{
    // Only the value 1 marks a run as unfinished; an absent not_finish counts as finished.
    return run.not_finish.value_or(0) != 1;
}

QString keyOf(const ExamHistory &run)
{
    // The fallback is decided on the normalized text, so a unique code that normalizes to nothing
    // also gives way to exam_code.
    const QString unique = ExamCode::normalized(run.exam_uniquecode.value_or(QString()));
    return unique.isEmpty() ? ExamCode::normalized(run.exam_code.value_or(QString())) : unique;
}

// Oldest first; runs started at the same moment in the order they were stored.
void sortByTime(QList<ProgressPoint> &points)
{
    std::stable_sort(points.begin(), points.end(), [](const ProgressPoint &a, const ProgressPoint &b) {
        return a.startedMsecs != b.startedMsecs ? a.startedMsecs < b.startedMsecs : a.id < b.id;
    });
}

} // namespace

ProgressPoint ProgressSeries::pointOf(const ExamHistory &run)
{
    ProgressPoint point;
    point.id = run.id.value_or(0);
    point.startedMsecs = run.exam_test_datetime.value_or(0);
    point.score = run.score();
    // Judged from the score just computed, so the flag and the plotted score agree.
    point.passed = PassRule::reportPasses(point.score);
    point.entireExam = run.test_mode.value_or(0) != 0;
    point.elapsedSeconds = run.elapsed_sec.value_or(0);
    return point;
}

QList<ProgressPoint> ProgressSeries::pointsOf(const QList<ExamHistory> &rows)
{
    QList<ProgressPoint> points;
    for (const ExamHistory &run : rows) {
        if (isFinished(run))
            points.append(pointOf(run));
    }
    sortByTime(points);
    return points;
}

QList<ProgressSeries> ProgressSeries::fromRows(const QList<ExamHistory> &rows, int limit)
{
    QList<ProgressSeries> series;
    // Holds positions, not pointers, because appending to the list may move its elements.
    QHash<QString, qsizetype> indexOfKey;
    for (const ExamHistory &run : rows) {
        if (!isFinished(run))
            continue;
        const QString key = keyOf(run);
        auto found = indexOfKey.constFind(key);
        if (found == indexOfKey.cend()) {
            // The size before the append is the index of the new series. Its legend code comes
            // from the first finished row met for that key, as stored and not normalized.
            found = indexOfKey.insert(key, series.size());
            series.append({key, run.exam_code.value_or(QString()), {}});
        }
        series[*found].points.append(pointOf(run));
    }
    for (ProgressSeries &one : series)
        sortByTime(one.points);
    // The exam practised most recently first: its latest run is the latest of all.
    std::stable_sort(series.begin(), series.end(), [](const ProgressSeries &a, const ProgressSeries &b) {
        // A series is created only when a run is about to join it, so its points are never empty,
        // and the sort above has put the latest one last.
        const ProgressPoint &lastA = a.points.constLast();
        const ProgressPoint &lastB = b.points.constLast();
        return lastA.startedMsecs != lastB.startedMsecs ? lastA.startedMsecs > lastB.startedMsecs
                                                        : lastA.id > lastB.id;
    });
    // Cut after ranking, so the exams dropped are those practised longest ago. A negative limit
    // counts as 0, since resize needs a size of 0 or more.
    if (series.size() > limit)
        series.resize(std::max(limit, 0));
    return series;
}
