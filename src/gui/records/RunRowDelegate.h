// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/records/RecordRowDelegate.h"

// A row of a run list (RunListModel). On the home screen's Paused and History tabs: pause or eye
// icon, the code with the progress or score on one line, "Questions: N" below, and a green play
// or arrow button at the right end. On the history screen: the icon, a column with the code and
// status over the start date, and at the right "Continue" or "View" beside a green play icon.
// Each of these buttons is button 0 and opens the run.
class RunRowDelegate : public RecordRowDelegate
{
    Q_OBJECT
public:
    enum class Style { Paused, Finished, HistoryPage };
    enum ButtonId { OpenButton = 0 };

    explicit RunRowDelegate(Style style, QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QList<Button> buttons(const QRect &content, const QModelIndex &index) const override;

protected:
    void paintContent(QPainter *painter, const QRect &content, const QStyleOptionViewItem &option,
                      const QModelIndex &index) const override;

private:
    Style m_style;
};
