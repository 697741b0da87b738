// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/RunListModel.h"

#include "core/common/Common.h"
#include "core/l10n/S.h"
#include "core/scoring/PassRule.h"
#include "core/scoring/ScoreText.h"
#include "core/session/RunCountdown.h"
#include "core/store/ExamCode.h"

// Holds the runs of the last query and turns them into the texts a row shows or speaks. setRows
// replaces the list, and setImportedExams replaces the codes examHere compares with, which decides
// whether a row carries the note about a missing exam. The static methods work on one run alone,
// so the row delegate paints with the same pieces that data joins for a screen reader.
RunListModel::RunListModel(bool showsDate, QObject *parent)
    : QAbstractListModel(parent)
    , m_showsDate(showsDate)
{
}

void RunListModel::setRows(QList<ExamHistory> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void RunListModel::setImportedExams(std::optional<QSet<QString>> codes)
{
    // A full reset although the rows stay: the new codes can change the text of each of them.
    beginResetModel();
    m_imported = std::move(codes);
    endResetModel();
}

bool RunListModel::examHere(const ExamHistory &run) const
{
    return !m_imported || m_imported->contains(ExamCode::normalized(run.exam_uniquecode.value_or(QString())));
}

int RunListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a row has no children, so a valid parent counts 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RunListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const ExamHistory &run = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return run.exam_code.value_or(QString());
    case Qt::AccessibleTextRole: {
        // A paused run of exam A1 with 50 questions, 20 of them incomplete, begins "A1 (30/50), ",
        // followed by the date or the question count.
        QString text = run.exam_code.value_or(QString()) + QLatin1Char(' ') + statusText(run) + QStringLiteral(", ");
        if (m_showsDate)
            text += dateText(run);
        else
            text += S::current().questions_exam_count(int(run.exam_count.value_or(0)));
        const QString mark = timeMarkName(run);
        if (!mark.isEmpty())
            text += QStringLiteral(", ") + mark;
        if (!examHere(run))
            text += QStringLiteral(", ") + run.exam_title.value_or(QString()) + QStringLiteral(", ") + S::current().run_exam_not_here();
        return text;
    }
    default:
        return {};
    }
}

bool RunListModel::isPaused(const ExamHistory &run)
{
    return run.not_finish == 1;
}

QString RunListModel::statusText(const ExamHistory &run)
{
    if (isPaused(run)) {
        const qint64 count = run.exam_count.value_or(0);
        // The store keeps what is still incomplete, so the progress is the difference: 50
        // questions with 20 incomplete read (30/50).
        const qint64 answered = count - run.incomplete_count.value_or(0);
        return QStringLiteral("(%1/%2)").arg(answered).arg(count);
    }
    return ScoreText::format(run.score()) + QLatin1Char('%');
}

bool RunListModel::passed(const ExamHistory &run)
{
    return PassRule::listPasses(run.score());
}

QString RunListModel::dateText(const ExamHistory &run)
{
    return Common::formatDatetimeEn(run.exam_test_datetime.value_or(0));
}

QString RunListModel::timeMarkText(const ExamHistory &run)
{
    const std::optional<RunCountdown::StoredTime> time = RunCountdown::storedTime(run);
    if (!time)
        return {};
    return RunCountdown::minutesSeconds(isPaused(run) ? time->leftSec : time->usedSec());
}

QString RunListModel::timeMarkName(const ExamHistory &run)
{
    const QString time = timeMarkText(run);
    // An untimed run has no mark; returning empty here keeps data from adding a stray comma.
    if (time.isEmpty())
        return {};
    return isPaused(run) ? S::current().timed_mark_left(time) : S::current().timed_mark_used(time);
}
