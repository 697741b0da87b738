// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/records/ExamListModel.h"

#include "core/l10n/S.h"

// Holds the exam rows in memory and serves each one's code as display text and a longer line as
// accessible text.
ExamListModel::ExamListModel(bool showsLength, QObject *parent)
    : QAbstractListModel(parent)
    , m_showsLength(showsLength)
{
}

void ExamListModel::setRows(QList<ExamList> rows)
{
    // The whole list is swapped inside a model reset, so attached views drop their old indexes;
    // there are no per-row updates.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int ExamListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ExamListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const ExamList &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.exam_code.value_or(QString());
    case Qt::AccessibleTextRole: {
        QString text = row.exam_code.value_or(QString()) + QLatin1Char(' ') + row.exam_version.value_or(QString());
        if (m_showsLength)
            text += QStringLiteral(", ") + S::current().questions_exam_count(int(row.exam_length.value_or(0)));
        // Trimming drops the joining space when the code or the version is absent.
        return text.trimmed();
    }
    default:
        return {};
    }
}
