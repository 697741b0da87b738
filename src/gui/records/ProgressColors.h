// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/theme/Theme.h"

#include <QColor>
#include <iterator>

// The colours of the progress chart, from the theme's roles: the pass and fail colours of the
// points (those of the history rows), the pass line, the axes, the marked point and one line
// colour per exam.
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
        static constexpr ThemeRole lines[] = {
            ThemeRole::ChartLine1, ThemeRole::ChartLine2, ThemeRole::ChartLine3, ThemeRole::ChartLine4,
            ThemeRole::ChartLine5, ThemeRole::ChartLine6, ThemeRole::ChartLine7, ThemeRole::ChartLine8,
        };
        return Theme::color(lines[n % int(std::size(lines))]);
    }
};
