// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/runs/ExamListSelectModel.h"

#include "core/l10n/S.h"
#include "core/scoring/ExamScoringService.h"
#include "core/session/ExamSessionService.h"

// Holds the questions that pass one filter, each paired with its position in the run, since row
// and position agree only when nothing is left out. setFilter rebuilds the rows inside a model
// reset and runs again with the last filter on positionChanged; a question marked in between joins
// or leaves the Marked rows only at the next rebuild. The session is kept by reference and must
// outlive the model.
ExamListSelectModel::ExamListSelectModel(const ExamSessionService &session, QObject *parent)
    : QAbstractListModel(parent)
    , m_session(session)
{
    // The rows and the highlight follow the run's position.
    connect(&m_session, &ExamSessionService::positionChanged, this, [this] { setFilter(m_filter); });
}

void ExamListSelectModel::setFilter(int filterIndex)
{
    beginResetModel();
    m_filter = filterIndex;
    const qint64 current = m_session.position();
    m_rows.clear();
    const QuestionList &questions = m_session.run().exam.Questions;
    for (qsizetype position = 0; position < questions.size(); ++position) {
        const QuestionPtr &question = questions.at(position);
        // Incomplete goes by position, not by whether an answer was given: at position 3 of 10
        // questions it lists positions 3 to 9. An index outside the three named here lists
        // everything.
        const bool listed = filterIndex == Incomplete ? position >= current
            : filterIndex == Marked                   ? question->marked
            : filterIndex == Wrong                    ? ExamScoringService::outcome(*question) == QuestionOutcome::incorrect
                                                      : true;
        if (listed)
            m_rows.append({position, question});
    }
    endResetModel();
}

int ExamListSelectModel::rowOfPosition(qsizetype position) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).position == position)
            return row;
    }
    return -1;
}

int ExamListSelectModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ExamListSelectModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    // The ID is optional; a question without one still gets a row, with the word null in its
    // place.
    QString id = row.question->ID ? QString::number(*row.question->ID) : QStringLiteral("null");
    switch (role) {
    case Qt::DisplayRole:
        return id;
    case AnswerRole:
        return row.question->answer();
    case PositionRole:
        return qlonglong(row.position);
    case HighlightRole:
        return m_filter == All && row.position == m_session.position();
    case Qt::AccessibleTextRole:
        return S::current().no() + u' ' + id + QStringLiteral(", ") + S::current().answer() + u' '
            + row.question->answer().trimmed();
    default:
        return {};
    }
}
