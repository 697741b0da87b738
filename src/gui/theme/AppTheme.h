// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/theme/ThemeLook.h"
#include "gui/theme/ThemePalette.h"

#include <QPalette>

class QApplication;

// The program's look: the theme on the toolkit's Fusion style, fonts that cover the Chinese,
// Japanese and Korean texts, and the icon font. The chosen look is kept in the preferences
// ("theme") and put in use at once.
class AppTheme
{
public:
    AppTheme() = delete;

    static void apply(QApplication &application);

    // The stored choice; System when none is stored.
    static ThemeLook look();
    // Stores the choice and recolours every open screen.
    static void setLook(ThemeLook look);
    // Puts a look in use without storing it.
    static void use(ThemeLook look);

    // The colours of a look; System is dark when the desktop's window colour is dark.
    static ThemePalette paletteFor(ThemeLook look, const QPalette &desktop);
    // The desktop's own palette, taken before the program sets its own. Tests give theirs.
    static QPalette desktopPalette();
    static void setDesktopPalette(const QPalette &palette);
    // Reads the desktop's palette again, and puts the look in use again when it is System. Called
    // when the desktop's theme changes while the program runs (apply() watches for it).
    static void followDesktop();

    // The toolkit's palette for a look.
    static QPalette toolkitPalette(const ThemePalette &theme);

    static const QString lookKey;
};
