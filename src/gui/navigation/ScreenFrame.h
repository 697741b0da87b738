// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class AppBar;
class BasePage;
class DrawerHost;
class QToolButton;
class QVBoxLayout;

// The frame a screen stands in: the page on the surface colour, a column without margins and
// the app bar on top with the screen's title and its leading button: Back (which pops the
// screen) or the drawer's menu. The screen adds its body to column() below the bar.
class ScreenFrame
{
public:
    enum class Leading { back, drawer };

    ScreenFrame(BasePage *page, const QString &title, Leading leading);

    AppBar *bar() const { return m_bar; }
    QVBoxLayout *column() const { return m_column; }
    QToolButton *leadingButton() const { return m_leading; }
    // The Home action at the bar's end.
    QToolButton *addHome();
    // The drawer over the screen, opened by the menu button; made last, so that it lies above
    // the body.
    DrawerHost *addDrawer();

private:
    BasePage *m_page;
    QVBoxLayout *m_column;
    AppBar *m_bar;
    QToolButton *m_leading;
};
