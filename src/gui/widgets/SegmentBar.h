// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/theme/ThemeRole.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QButtonGroup;
class SegmentButton;

// A row of segments of equal width on a light grey bar, one of them selected (white): one
// choice of several, each segment a radio button (SegmentButton). Tab reaches a segment, Space
// or Enter chooses it, Left and Right move the choice to the neighbouring segment; a screen
// reader's Press or Toggle chooses it too.
class SegmentBar : public QWidget
{
    Q_OBJECT
public:
    explicit SegmentBar(const QStringList &items, QWidget *parent = nullptr, ThemeRole textColor = ThemeRole::Ink,
                        ThemeRole selectedTextColor = ThemeRole::Ink, int fontSize = 15, int initialIndex = 0,
                        int radius = 5);

    int selectedIndex() const { return m_selected; }
    SegmentButton *segment(int index) const;
    int count() const { return int(m_segments.size()); }

    // Selects the segment at index when it is not the selected one, and reports it.
    void _updateItem(int index);

signals:
    void onChanged(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _buildSegmentItems(const QStringList &items);
    SegmentButton *_bulidSegemtItem(const QString &label, int index);

    QList<SegmentButton *> m_segments;
    QButtonGroup *m_group;
    ThemeRole m_textColor;
    ThemeRole m_selectedTextColor;
    int m_fontSize;
    int m_radius;
    int m_selected;
};
