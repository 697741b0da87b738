// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

// Paints a row of the question navigator: the ID, the answer and an arrow at the right. A
// press on the arrow is taken here and does nothing, so it neither jumps nor closes the panel.
class ExamListSelectDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int rowHeight = 40;
    static constexpr int idInset = 30;
    static constexpr int arrowSize = 40;
    static constexpr int arrowInset = 10;

    using QStyledItemDelegate::QStyledItemDelegate;

    static QRect arrowRect(const QRect &row);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};
