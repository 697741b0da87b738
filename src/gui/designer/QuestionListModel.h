// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QPointer>

class DesignDocument;

// The questions of the designed exam, one row each: number, kind icon and the first line of the
// text. Rows are dragged to another place; the drop asks for the move, which the designer makes
// an undoable edit.
class QuestionListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit QuestionListModel(DesignDocument &document, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

    // The row's text without the number: the first line of the question, or a placeholder.
    static QString firstLine(const QString &askHtml);
    static QString kindName(std::optional<qint64> questionType);

signals:
    // Rows dropped before row `to` (counted among the rows that stay).
    void moveRequested(const QList<int> &rows, int to);

private:
    DesignDocument &m_document;
};
