// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/widgets/ShortcutTable.h"

#include <QMainWindow>

class Navigator;

// The one main window: the root navigator, reached through rootNavigatorKey(), whose first
// screen is the splash screen.
class AppRoot : public QMainWindow
{
    Q_OBJECT
public:
    // `firstScreen` defaults to the splash screen.
    explicit AppRoot(QWidget *firstScreen = nullptr, QWidget *parent = nullptr);

    Navigator *navigator() const { return m_navigator; }

    // F1 and Ctrl+/: the keys of the current screen, with these two.
    void showShortcuts();
    const ShortcutTable &keys() const { return m_keys; }

private:
    Navigator *m_navigator;
    ShortcutTable m_keys;
};
