// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/records/RecordRowDelegate.h"

// A row of an exam list (ExamListModel). On the home screen: tab icon, the code and the version on
// one line, "Questions: N" below, and a menu button at the right end (button 0). In the exam
// file manager: tab icon, the code over the version, no button.
class ExamRowDelegate : public RecordRowDelegate
{
    Q_OBJECT
public:
    enum class Style { Home, FileManager };
    enum ButtonId { MenuButton = 0 };

    explicit ExamRowDelegate(Style style, QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QList<Button> buttons(const QRect &content, const QModelIndex &index) const override;

protected:
    void paintContent(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                      const QModelIndex &index) const override;

private:
    int padding() const;

    Style m_style;
};
