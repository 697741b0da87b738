// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class AppBar;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// The frame every account form shares: a white page with its centred app bar on top and a
// scrollable white body below, 30 logical pixels free on either side. The caller fills rows()
// and then calls finish(). Children are named "<name>Scroll" and "<name>Body".
class AccountFormFrame
{
public:
    AccountFormFrame(QWidget *page, const QString &title, const QString &name, int topMargin = 16);

    AppBar *bar() const { return m_bar; }
    QWidget *body() const { return m_body; }
    QVBoxLayout *rows() const { return m_rows; }

    // Puts the filled body into the page below the app bar.
    void finish();

private:
    QVBoxLayout *m_column;
    AppBar *m_bar;
    QScrollArea *m_scroll;
    QWidget *m_body;
    QVBoxLayout *m_rows;
};
