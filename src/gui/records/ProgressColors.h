// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/theme/Theme.h"

#include <QColor>
#include <QList>

// The colours of the progress chart: the pass and fail colours of the points (those of the
// history rows), the pass line, the axes, the marked point, from the theme's roles; and one line
// colour per exam, a fixed set of hues that reads on light and dark surfaces alike.
class ProgressColors
{
public:
    ProgressColors() = delete;

    static QColor passed() { return Theme::color(ThemeRole::Pass); }
    static QColor failed() { return Theme::color(ThemeRole::Danger); }
    static QColor passLine() { return Theme::color(ThemeRole::OutlineStrong); }
    static QColor axisText() { return Theme::color(ThemeRole::Ink, 0x8A); }
    static QColor grid() { return Theme::color(ThemeRole::Divider); }
    static QColor background() { return Theme::color(ThemeRole::Surface); }
    static QColor focus() { return Theme::color(ThemeRole::DragOutline); }

    // The line of the n-th exam (the one practised most recently first).
    static QColor line(int n)
    {
        static const QList<QColor> lines = {
            QColor::fromRgba(0xFF3F51B5), QColor::fromRgba(0xFF009688), QColor::fromRgba(0xFFFF9800),
            QColor::fromRgba(0xFF9C27B0), QColor::fromRgba(0xFF795548), QColor::fromRgba(0xFF00BCD4),
            QColor::fromRgba(0xFF607D8B), QColor::fromRgba(0xFFE91E63),
        };
        return lines.at(n % lines.size());
    }
};
