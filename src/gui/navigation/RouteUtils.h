// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Navigation from any widget inside the root navigator. The navigator takes ownership of the
// screens handed to it.
class RouteUtils
{
public:
    RouteUtils() = delete;

    // Shows `screen` on top; the current screen stays below and comes back when it is left.
    static void pushPage(const QWidget *context, QWidget *screen);
    // Replaces the current screen by `screen`; the screens below stay, the replaced one is deleted.
    static void pushRePage(const QWidget *context, QWidget *screen);
    // Leaves the current screen, with no result.
    static void popPage(const QWidget *context);
};
