// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/theme/AppTheme.h"

#include "core/app/Global.h"
#include "gui/theme/TextSize.h"
#include "gui/theme/Theme.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#include <optional>

namespace {

// Works out the program's colours and hands them to two places: the QApplication palette for the
// toolkit's own drawing, and Theme for the themed widgets. A look takes effect through use(),
// which records it, derives a ThemePalette from it and the remembered desktop palette, and sets
// both. The desktop palette must be captured before the program sets its own, since
// QApplication::palette() returns the program's from then on. The remembered palette and the look
// in use are function-local statics shared by the methods below.
std::optional<QPalette> &desktop()
{
    static std::optional<QPalette> palette;
    return palette;
}

// The look last given to use(). It can differ from the stored choice, because use() does not
// store.
ThemeLook &lookInUse()
{
    static ThemeLook look = ThemeLook::System;
    return look;
}

// Sees the desktop's theme change (sent to every window) and has the look follow it once the
// events of that change are delivered.
class DesktopThemeWatch : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // With three windows open the event is seen three times: the first sets the flag and
        // starts the timer, the other two are skipped, and followDesktop() runs once.
        if (event->type() == QEvent::ThemeChange && !m_pending) {
            m_pending = true;
            QTimer::singleShot(0, this, [this] {
                // Cleared before the call, so a change that arrives during followDesktop() starts
                // a new round.
                m_pending = false;
                AppTheme::followDesktop();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_pending = false;
};

// Fills the roles that a light look leaves to the style's standard palette. The bevel shades are
// derived to keep their order on a dark ground: a sunken colour of HSV value 40 gives 60 for Light
// and 50 for Midlight, while Dark divides the surface's value by 1.5.
void setDarkShades(QPalette &palette, const ThemePalette &theme)
{
    const QColor surface = theme.color(ThemeRole::Surface);
    const QColor sunken = theme.color(ThemeRole::SurfaceSunken);
    palette.setColor(QPalette::AlternateBase, sunken);
    palette.setColor(QPalette::ToolTipBase, sunken);
    palette.setColor(QPalette::ToolTipText, theme.color(ThemeRole::Text));
    palette.setColor(QPalette::PlaceholderText, theme.color(ThemeRole::MutedText));
    palette.setColor(QPalette::BrightText, theme.color(ThemeRole::Ink));
    palette.setColor(QPalette::Light, sunken.lighter(150));
    palette.setColor(QPalette::Midlight, sunken.lighter(125));
    palette.setColor(QPalette::Mid, theme.color(ThemeRole::Outline));
    palette.setColor(QPalette::Dark, surface.darker(150));
    palette.setColor(QPalette::Shadow, theme.color(ThemeRole::Shadow));
}

} // namespace

const QString AppTheme::lookKey = QStringLiteral("theme");

void AppTheme::apply(QApplication &application)
{
    // Taken only while empty, so a second apply() does not mistake the program's palette for the
    // desktop's, and one given through setDesktopPalette() beforehand stays.
    if (!desktop())
        desktop() = QApplication::palette();
    // The style has to be set before use() below, because toolkitPalette() starts from the current
    // style's standard palette. The application takes ownership of it.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        application.setStyle(fusion);

    // Latin text in the usual sans serif; Han, kana and Hangul fall through to Noto CJK.
    QFont font(QStringLiteral("Noto Sans"));
    font.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans CJK KR")});
    font.setPixelSize(TextSizes::pixels(TextSize::Small));
    application.setFont(font);

    use(look());
    static DesktopThemeWatch *watch = new DesktopThemeWatch;
    // The watch is created once and kept until the program ends. Removing it first leaves a single
    // registration when apply() is called again.
    application.removeEventFilter(watch);
    application.installEventFilter(watch);
    // The icon font is loaded by the first screen that shows an icon; the splash has none.
}

ThemeLook AppTheme::look()
{
    if (!Global::prefs)
        return ThemeLook::System;
    // A stored text that fromKey() does not recognise gives System instead of an error.
    return ThemeLooks::fromKey(Global::prefs->getString(lookKey).value_or(QString())).value_or(ThemeLook::System);
}

void AppTheme::setLook(ThemeLook look)
{
    // Without preferences the look still changes, but lasts only for this run.
    if (Global::prefs)
        Global::prefs->setString(lookKey, ThemeLooks::key(look));
    use(look);
}

void AppTheme::use(ThemeLook look)
{
    lookInUse() = look;
    const ThemePalette theme = paletteFor(look, desktopPalette());
    QApplication::setPalette(toolkitPalette(theme));
    Theme::instance().setPalette(theme);
}

ThemePalette AppTheme::paletteFor(ThemeLook look, const QPalette &desktop)
{
    switch (look) {
    case ThemeLook::Light:
        return ThemePalette::light();
    case ThemeLook::Dark:
        return ThemePalette::dark();
    case ThemeLook::HighContrast:
        return ThemePalette::highContrast();
    case ThemeLook::System:
        break;
    }
    // Lightness runs from 0 to 255: a window grey of 48 gives the dark palette, 128 and 240 the
    // light one.
    return desktop.color(QPalette::Window).lightness() < 128 ? ThemePalette::dark() : ThemePalette::light();
}

void AppTheme::followDesktop()
{
    // The toolkit's palette without ours is the desktop's.
    const QPalette ours = QApplication::palette();
    QApplication::setPalette(QPalette());
    desktop() = QApplication::palette();
    // Put back at once, because use() follows only for System; under a fixed look the desktop's
    // colours would otherwise stay on screen.
    QApplication::setPalette(ours);
    if (lookInUse() == ThemeLook::System)
        use(ThemeLook::System);
}

QPalette AppTheme::desktopPalette()
{
    // Until a desktop palette is captured or given, the application's current one stands in.
    return desktop().value_or(QApplication::palette());
}

void AppTheme::setDesktopPalette(const QPalette &palette)
{
    desktop() = palette;
}

QPalette AppTheme::toolkitPalette(const ThemePalette &theme)
{
    // Starting from the style's palette gives the roles not set below a usable colour.
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, theme.color(ThemeRole::Surface));
    palette.setColor(QPalette::Base, theme.color(ThemeRole::Surface));
    palette.setColor(QPalette::Button, theme.color(ThemeRole::SurfaceSunken));
    palette.setColor(QPalette::WindowText, theme.color(ThemeRole::Text));
    palette.setColor(QPalette::Text, theme.color(ThemeRole::Text));
    palette.setColor(QPalette::ButtonText, theme.color(ThemeRole::Text));
    palette.setColor(QPalette::Highlight, theme.color(ThemeRole::Accent));
    palette.setColor(QPalette::HighlightedText, theme.color(ThemeRole::Surface));
    palette.setColor(QPalette::Link, theme.color(ThemeRole::Accent));
    if (theme.isDark())
        setDarkShades(palette, theme);
    // The toolkit's own controls look disabled as the themed ones do (setColor above gave every
    // group the enabled colours).
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, theme.color(ThemeRole::DisabledText));
    return palette;
}
