// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// Holds a side drawer over a screen: when open, the drawer lies along the left edge above a
// dimmed screen; a click on the dimmed part or Escape closes it. Made as a child of the screen
// and kept at its size.
class DrawerHost : public QWidget
{
    Q_OBJECT
public:
    static constexpr int drawerWidth = 304;

    // Takes ownership of `drawer`.
    DrawerHost(QWidget *drawer, QWidget *screen);

    void open();
    void close();
    bool isOpen() const { return m_open; }
    QWidget *drawer() const { return m_drawer; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fitToScreen();

    QWidget *m_drawer;
    bool m_open = false;
};
