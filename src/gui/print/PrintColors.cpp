// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/PrintColors.h"

#include "gui/theme/ThemePalette.h"

// Copies six theme roles into a fresh PrintPalette on each call; the print jobs and the preview
// hand it to the code that paints the pages.
PrintPalette PrintColors::palette()
{
    const ThemePalette light = ThemePalette::light();
    PrintPalette palette;
    palette.ink = light.color(ThemeRole::Ink);
    palette.muted = light.color(ThemeRole::MutedText);
    palette.rule = light.color(ThemeRole::Divider);
    palette.right = light.color(ThemeRole::HotRight);
    palette.wrong = light.color(ThemeRole::Danger);
    palette.chosen = light.color(ThemeRole::HotSelected);
    return palette;
}
