// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// The looks a user can choose. System follows the desktop: dark when its window colour is dark.
enum class ThemeLook { System, Light, Dark, HighContrast };

// The stored names of the looks (the "theme" preference).
class ThemeLooks
{
public:
    ThemeLooks() = delete;

    static QString key(ThemeLook look);
    static std::optional<ThemeLook> fromKey(const QString &key);
    static constexpr ThemeLook all[] = {ThemeLook::System, ThemeLook::Light, ThemeLook::Dark, ThemeLook::HighContrast};
};
