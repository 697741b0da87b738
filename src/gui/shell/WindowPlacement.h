// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

class QWidget;

// The main window's size, position and maximised state across starts, kept in the preferences
// ("windowGeometry"). A window goes back on the screen where it was when that screen still
// exists, else it is centred on the first screen; it never opens outside the screens.
class WindowPlacement
{
public:
    WindowPlacement() = delete;

    struct Saved
    {
        QRect geometry; // the normal (not maximised) frame-less geometry
        bool maximized = false;
        QString screen;
    };

    struct Screen
    {
        QString name;
        QRect available;
    };

    static std::optional<Saved> load();
    static void save(const QWidget &window);

    // Where a saved window goes among these screens (the first is the primary one).
    static QRect place(const Saved &saved, const QList<Screen> &screens);

    // Puts the window where it was; returns whether it is to be shown maximised.
    static bool restore(QWidget &window);

    static const QString key;
};
