// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/theme/ThemeRole.h"

#include <QColor>
#include <QString>

#include <array>
#include <optional>

// One look of the program: a colour for every role.
class ThemePalette
{
public:
    QColor color(ThemeRole role) const { return m_colors.at(static_cast<int>(role)); }
    void set(ThemeRole role, const QColor &color) { m_colors.at(static_cast<int>(role)) = color; }
    // Whether every role has a colour.
    bool isComplete() const;
    // Whether the look is dark (light text on dark surfaces), for the toolkit's own palette.
    bool isDark() const;

    static ThemePalette light();
    static ThemePalette dark();
    static ThemePalette highContrast();

    static QString roleName(ThemeRole role);
    static std::optional<ThemeRole> roleNamed(QStringView name);

private:
    std::array<QColor, themeRoleCount> m_colors;
};
