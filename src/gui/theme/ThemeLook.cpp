// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/theme/ThemeLook.h"

// Turns looks into their stored names and back; the way back compares against key() for each
// listed look, so both directions share one set of strings.
QString ThemeLooks::key(ThemeLook look)
{
    switch (look) {
    case ThemeLook::System:
        return QStringLiteral("system");
    case ThemeLook::Light:
        return QStringLiteral("light");
    case ThemeLook::Dark:
        return QStringLiteral("dark");
    case ThemeLook::HighContrast:
        return QStringLiteral("highContrast");
    }
    return QString();
}

std::optional<ThemeLook> ThemeLooks::fromKey(const QString &key)
{
    for (ThemeLook look : all) {
        if (ThemeLooks::key(look) == key)
            return look;
    }
    // The comparison is case sensitive, so "Dark" ends here, as does any unknown name.
    return std::nullopt;
}
