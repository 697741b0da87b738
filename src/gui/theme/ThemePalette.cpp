// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/theme/ThemePalette.h"

#include <initializer_list>
#include <utility>

namespace {

using Entry = std::pair<ThemeRole, QColor>;

// Builds the three palettes and maps roles to and from the names style sheets use. paletteOf()
// writes a list of role and colour pairs into a ThemePalette whose slots start as invalid colours,
// so a role left out still compiles and makes isComplete() return false. Colours are placed by
// role, so the order of a list does not matter and a role listed twice keeps its last value. The
// name functions are generated from QUIZMERE_THEME_ROLES and follow the enumeration by themselves,
// while a new role needs a colour added to each list by hand.
ThemePalette paletteOf(std::initializer_list<Entry> entries)
{
    ThemePalette palette;
    for (const Entry &entry : entries)
        palette.set(entry.first, entry.second);
    return palette;
}

// Takes 0xRRGGBB. QColor::fromRgb() ignores the top byte and sets alpha to 255, so the colours
// built here are opaque; translucency comes later, from the alpha given to Theme::color() or
// written in a sheet, as in "@ink(153)".
QColor rgb(quint32 value)
{
    return QColor::fromRgb(value);
}

} // namespace

// Black counts as a colour: rgb(0x000000) is valid, unlike a default QColor, so Shadow and Scrim
// pass the check.
bool ThemePalette::isComplete() const
{
    for (const QColor &color : m_colors) {
        if (!color.isValid())
            return false;
    }
    return true;
}

// Judges by Surface alone, on a lightness scale of 0 to 255, so Surface must be set first. The
// light palette's 0xFFFFFF gives 255 and is not dark; 0x121212 gives 18 and high contrast's
// 0x000000 gives 0, so both of those count as dark.
bool ThemePalette::isDark() const
{
    return color(ThemeRole::Surface).lightness() < 128;
}

// The program's own green look, as it has always been.
ThemePalette ThemePalette::light()
{
    using R = ThemeRole;
    // Roles that share a value here must stay separate, because other palettes part them: Divider
    // and Chosen are both 0xE0E0E0 here, but 0x3A3A3A and 0x6E6E6E in dark(). Ink is black here
    // and white in the other two, so one sheet with "@ink(153)" gives softened text on either kind
    // of background.
    return paletteOf({
        {R::Surface, rgb(0xFFFFFF)},
        {R::SurfaceSunken, rgb(0xF5F5F5)},
        {R::ListBackground, rgb(0xF2F2F2)},
        {R::Chip, rgb(0xEEEEEE)},
        {R::Divider, rgb(0xE0E0E0)},
        {R::Outline, rgb(0xBDBDBD)},
        {R::OutlineStrong, rgb(0x9E9E9E)},
        {R::Ink, rgb(0x000000)},
        {R::Text, rgb(0x212121)},
        {R::MutedText, rgb(0x757575)},
        {R::NoteText, rgb(0x424242)},
        {R::Bar, rgb(0x4CAF50)},
        {R::BarText, rgb(0xFFFFFF)},
        {R::BarAction, rgb(0x068B0D)},
        {R::Primary, rgb(0x4CAF50)},
        {R::OnPrimary, rgb(0xFFFFFF)},
        {R::PrimaryHover, rgb(0x43A047)},
        {R::PrimaryPressed, rgb(0x388E3C)},
        {R::PrimaryPressedDeep, rgb(0x2E7D32)},
        {R::PrimaryTint, rgb(0xC8E6C9)},
        {R::RaisedHover, rgb(0x068B0D)},
        {R::Accent, rgb(0x068B0D)},
        {R::AccentHover, rgb(0xE8F5E9)},
        {R::AccentHoverSoft, rgb(0xF1F8E9)},
        {R::AccentPressed, rgb(0xDCEDC8)},
        {R::Title, rgb(0x4CAF50)},
        {R::TabBand, rgb(0xE6FACC)},
        {R::TabIndicator, rgb(0x81C784)},
        {R::DrawerHeader, rgb(0x9E9E9E)},
        {R::FocusRing, rgb(0x068B0D)},
        {R::SwitchThumb, rgb(0xFAFAFA)},
        {R::Chosen, rgb(0xE0E0E0)},
        {R::Correct, rgb(0xA5D6A7)},
        {R::Wrong, rgb(0xEF9A9A)},
        {R::AnswerArea, rgb(0xBBDEFB)},
        {R::HotUnselected, rgb(0xE0E0E0)},
        {R::HotSelected, rgb(0x4CAF50)},
        {R::HotRight, rgb(0x2196F3)},
        {R::HotWrong, rgb(0xF44336)},
        {R::DropBox, rgb(0x90CAF9)},
        {R::DropTarget, rgb(0x1E88E5)},
        {R::DropTargetStrong, rgb(0x0D47A1)},
        {R::DragOutline, rgb(0x1565C0)},
        {R::Pass, rgb(0x4CAF50)},
        {R::Danger, rgb(0xF44336)},
        {R::Error, rgb(0xC62828)},
        {R::FieldError, rgb(0xD32F2F)},
        {R::DisabledText, rgb(0x8A8A8A)},
        {R::DisabledFill, rgb(0xE0E0E0)},
        {R::DisabledOnFill, rgb(0x757575)},
        {R::DisabledBarText, rgb(0x2E4D2F)},
        {R::ChartLine1, rgb(0x3F51B5)},
        {R::ChartLine2, rgb(0x00796B)},
        {R::ChartLine3, rgb(0xE65100)},
        {R::ChartLine4, rgb(0x8E24AA)},
        {R::ChartLine5, rgb(0x795548)},
        {R::ChartLine6, rgb(0x00838F)},
        {R::ChartLine7, rgb(0x546E7A)},
        {R::ChartLine8, rgb(0xC2185B)},
        {R::Shadow, rgb(0x000000)},
        {R::Scrim, rgb(0x000000)},
    });
}

// Light text on near-black surfaces; the greens darken under white text, the answer colours
// deepen so white text stays readable on them and they still stand out from the page.
ThemePalette ThemePalette::dark()
{
    using R = ThemeRole;
    // Hovering brightens here, from Primary 0x2E7D32 to PrimaryHover 0x388E3C, whereas light()
    // darkens 0x4CAF50 to 0x43A047. PrimaryPressed and PrimaryPressedDeep share 0x1B5E20, and
    // AccentHover and AccentHoverSoft share 0x1F3321, so a state told apart only by one of these
    // pairs looks the same in this palette.
    return paletteOf({
        {R::Surface, rgb(0x121212)},
        {R::SurfaceSunken, rgb(0x262626)},
        {R::ListBackground, rgb(0x1A1A1A)},
        {R::Chip, rgb(0x1E1E1E)},
        {R::Divider, rgb(0x3A3A3A)},
        {R::Outline, rgb(0x5A5A5A)},
        {R::OutlineStrong, rgb(0x8A8A8A)},
        {R::Ink, rgb(0xFFFFFF)},
        {R::Text, rgb(0xE6E6E6)},
        {R::MutedText, rgb(0xB0B0B0)},
        {R::NoteText, rgb(0xD0D0D0)},
        {R::Bar, rgb(0x1B5E20)},
        {R::BarText, rgb(0xFFFFFF)},
        {R::BarAction, rgb(0xC8E6C9)},
        {R::Primary, rgb(0x2E7D32)},
        {R::OnPrimary, rgb(0xFFFFFF)},
        {R::PrimaryHover, rgb(0x388E3C)},
        {R::PrimaryPressed, rgb(0x1B5E20)},
        {R::PrimaryPressedDeep, rgb(0x1B5E20)},
        {R::PrimaryTint, rgb(0x2E4A30)},
        {R::RaisedHover, rgb(0x388E3C)},
        {R::Accent, rgb(0x81C784)},
        {R::AccentHover, rgb(0x1F3321)},
        {R::AccentHoverSoft, rgb(0x1F3321)},
        {R::AccentPressed, rgb(0x2A452C)},
        {R::Title, rgb(0x81C784)},
        {R::TabBand, rgb(0x1F2B1F)},
        {R::TabIndicator, rgb(0x81C784)},
        {R::DrawerHeader, rgb(0x3C3C3C)},
        {R::FocusRing, rgb(0xA5D6A7)},
        {R::SwitchThumb, rgb(0xBDBDBD)},
        {R::Chosen, rgb(0x6E6E6E)},
        {R::Correct, rgb(0x2E7D32)},
        {R::Wrong, rgb(0xD32F2F)},
        {R::AnswerArea, rgb(0x1565C0)},
        {R::HotUnselected, rgb(0x9E9E9E)},
        {R::HotSelected, rgb(0x66BB6A)},
        {R::HotRight, rgb(0x64B5F6)},
        {R::HotWrong, rgb(0xEF5350)},
        {R::DropBox, rgb(0x1565C0)},
        {R::DropTarget, rgb(0x1565C0)},
        {R::DropTargetStrong, rgb(0x90CAF9)},
        {R::DragOutline, rgb(0x90CAF9)},
        {R::Pass, rgb(0x81C784)},
        {R::Danger, rgb(0xEF5350)},
        {R::Error, rgb(0xEF9A9A)},
        {R::FieldError, rgb(0xEF9A9A)},
        {R::DisabledText, rgb(0x757575)},
        {R::DisabledFill, rgb(0x2A2A2A)},
        {R::DisabledOnFill, rgb(0x8A8A8A)},
        {R::DisabledBarText, rgb(0xA5A5A5)},
        {R::ChartLine1, rgb(0x7986CB)},
        {R::ChartLine2, rgb(0x4DB6AC)},
        {R::ChartLine3, rgb(0xFFB74D)},
        {R::ChartLine4, rgb(0xBA68C8)},
        {R::ChartLine5, rgb(0xBCAAA4)},
        {R::ChartLine6, rgb(0x4DD0E1)},
        {R::ChartLine7, rgb(0x90A4AE)},
        {R::ChartLine8, rgb(0xF06292)},
        {R::Shadow, rgb(0x000000)},
        {R::Scrim, rgb(0x000000)},
    });
}

// White on black, bars black with yellow actions, saturated answer colours and a yellow focus ring.
ThemePalette ThemePalette::highContrast()
{
    using R = ThemeRole;
    // Primary is a bright green here, so OnPrimary turns black; a screen that drew white on
    // Primary instead of asking for OnPrimary would be hard to read. Surface, ListBackground, Bar,
    // TabBand and DrawerHeader are all black, so their fills do not part them, while Divider and
    // both outline roles are white.
    return paletteOf({
        {R::Surface, rgb(0x000000)},
        {R::SurfaceSunken, rgb(0x1A1A1A)},
        {R::ListBackground, rgb(0x000000)},
        {R::Chip, rgb(0x0F0F0F)},
        {R::Divider, rgb(0xFFFFFF)},
        {R::Outline, rgb(0xFFFFFF)},
        {R::OutlineStrong, rgb(0xFFFFFF)},
        {R::Ink, rgb(0xFFFFFF)},
        {R::Text, rgb(0xFFFFFF)},
        {R::MutedText, rgb(0xE0E0E0)},
        {R::NoteText, rgb(0xFFFFFF)},
        {R::Bar, rgb(0x000000)},
        {R::BarText, rgb(0xFFFFFF)},
        {R::BarAction, rgb(0xFFFF00)},
        {R::Primary, rgb(0x00E676)},
        {R::OnPrimary, rgb(0x000000)},
        {R::PrimaryHover, rgb(0x69F0AE)},
        {R::PrimaryPressed, rgb(0x00C853)},
        {R::PrimaryPressedDeep, rgb(0x00C853)},
        {R::PrimaryTint, rgb(0x004D26)},
        {R::RaisedHover, rgb(0x69F0AE)},
        {R::Accent, rgb(0x00FF7F)},
        {R::AccentHover, rgb(0x003319)},
        {R::AccentHoverSoft, rgb(0x003319)},
        {R::AccentPressed, rgb(0x004D26)},
        {R::Title, rgb(0x00FF7F)},
        {R::TabBand, rgb(0x000000)},
        {R::TabIndicator, rgb(0xFFFF00)},
        {R::DrawerHeader, rgb(0x000000)},
        {R::FocusRing, rgb(0xFFFF00)},
        {R::SwitchThumb, rgb(0xFFFFFF)},
        {R::Chosen, rgb(0x5A5AFF)},
        {R::Correct, rgb(0x007A00)},
        {R::Wrong, rgb(0xD00000)},
        {R::AnswerArea, rgb(0x9933CC)},
        {R::HotUnselected, rgb(0xFFFFFF)},
        {R::HotSelected, rgb(0x00FF7F)},
        {R::HotRight, rgb(0x00BFFF)},
        {R::HotWrong, rgb(0xFF5050)},
        {R::DropBox, rgb(0x3366FF)},
        {R::DropTarget, rgb(0x0050A0)},
        {R::DropTargetStrong, rgb(0x00FFFF)},
        {R::DragOutline, rgb(0x00FFFF)},
        {R::Pass, rgb(0x00FF7F)},
        {R::Danger, rgb(0xFF6E6E)},
        {R::Error, rgb(0xFF8A80)},
        {R::FieldError, rgb(0xFF8A80)},
        {R::DisabledText, rgb(0x8C8C8C)},
        {R::DisabledFill, rgb(0x333333)},
        {R::DisabledOnFill, rgb(0xB0B0B0)},
        {R::DisabledBarText, rgb(0x8C8C8C)},
        {R::ChartLine1, rgb(0x8C9EFF)},
        {R::ChartLine2, rgb(0x1DE9B6)},
        {R::ChartLine3, rgb(0xFFAB40)},
        {R::ChartLine4, rgb(0xEA80FC)},
        {R::ChartLine5, rgb(0xD7CCC8)},
        {R::ChartLine6, rgb(0x18FFFF)},
        {R::ChartLine7, rgb(0xB0BEC5)},
        {R::ChartLine8, rgb(0xFF80AB)},
        {R::Shadow, rgb(0x000000)},
        {R::Scrim, rgb(0x000000)},
    });
}

// Gives the name used in style sheets, not the enumerator: SurfaceSunken gives "surfaceSunken".
// roleNamed() goes the other way.
QString ThemePalette::roleName(ThemeRole role)
{
    switch (role) {
#define QUIZMERE_THEME_ROLE_NAME(role, name) \
    case ThemeRole::role:                    \
        return QStringLiteral(#name);
        QUIZMERE_THEME_ROLES(QUIZMERE_THEME_ROLE_NAME)
#undef QUIZMERE_THEME_ROLE_NAME
    }
    // Reached only by a value outside the enumeration, such as one cast from an int, which gets a
    // null string.
    return QString();
}

// Compares the whole name with one role after another in list order. Case matters: "surface" finds
// Surface, while "Surface" gives nullopt, which Theme::css() answers with a warning, leaving the
// token in place.
std::optional<ThemeRole> ThemePalette::roleNamed(QStringView name)
{
// The second macro parameter is called `text` because one called `name` would also replace the
// function's own `name` in the comparison.
#define QUIZMERE_THEME_ROLE_LOOKUP(role, text) \
    if (name == QLatin1String(#text))          \
        return ThemeRole::role;
    QUIZMERE_THEME_ROLES(QUIZMERE_THEME_ROLE_LOOKUP)
#undef QUIZMERE_THEME_ROLE_LOOKUP
    return std::nullopt;
}
