// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/navigation/Navigator.h"

#include <QPointer>

// A handle on a navigator that code without a screen of its own can hold (the external file
// intake opens screens through it).
class NavigatorKey
{
public:
    Navigator *currentState() const { return m_navigator.data(); }
    void attach(Navigator *navigator) { m_navigator = navigator; }

private:
    QPointer<Navigator> m_navigator;
};

// The key of the application root's navigator, made once on first use.
NavigatorKey &rootNavigatorKey();
