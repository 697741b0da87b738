// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/theme/ThemeRole.h"

#include <QColor>
#include <QStringList>
#include <QTabBar>

// A row of equally wide tabs on a coloured band with a line under the current one. A QTabBar
// underneath, so screen readers see a page tab list with its tabs and the keyboard moves
// between them (Left/Right, Home/End).
class TabBand : public QTabBar
{
    Q_OBJECT
public:
    static constexpr int bandHeight = 48;
    static constexpr int indicatorWeight = 2;

    TabBand(const QStringList &titles, ThemeRole band, ThemeRole indicator, QWidget *parent = nullptr);

    QStringList titles() const { return m_titles; }

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QStringList m_titles;
    ThemeRole m_band;
    ThemeRole m_indicator;
};
