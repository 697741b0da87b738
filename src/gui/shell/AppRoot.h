// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/widgets/ShortcutTable.h"

#include <QCoroTask>
#include <QMainWindow>

class Navigator;
class ScreenFactory;

// The one main window: the root navigator, reached through rootNavigatorKey(), whose first
// screen is the splash screen; its screens are made by `factory`.
class AppRoot : public QMainWindow
{
    Q_OBJECT
public:
    // `firstScreen` defaults to the splash screen.
    explicit AppRoot(ScreenFactory &factory, QWidget *firstScreen = nullptr, QWidget *parent = nullptr);

    Navigator *navigator() const { return m_navigator; }

    // F1 and Ctrl+/: the keys of the current screen, with these two.
    void showShortcuts();
    const ShortcutTable &keys() const { return m_keys; }

signals:
    // The window has closed, after keeping a live run.
    void closed();

protected:
    // Closing keeps a live run first (stored as Suspend stores it), then the window closes.
    void closeEvent(QCloseEvent *event) override;

private:
    QCoro::Task<> closeAfterKeepingRun();

    enum class Closing { No, KeepingRun, Done };
    ScreenFactory &m_factory;
    Closing m_closing = Closing::No;
    Navigator *m_navigator;
    ShortcutTable m_keys;
};
