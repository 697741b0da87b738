// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/theme/Theme.h"

#include "gui/theme/ComponentSheet.h"
#include "gui/theme/TextSize.h"

#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>
#include <QtDebug>

namespace {

// Resolves role and size names in style sheets against the current palette and keeps widgets in
// step when that palette changes. Sheets go through css(), while the unresolved text stays in a
// dynamic property on the widget so that it can be resolved again. Both style() and follow() hang
// on the changed signal of one shared instance, which setPalette() emits. Opaque colours are
// written as #rrggbb, others as rgba() with an alpha of 0 to 255.
QString cssColor(const QColor &color)
{
    if (color.alpha() == 255)
        return color.name();
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

// The dynamic property that keeps the sheet a widget was given, with its role names.
constexpr char sheetProperty[] = "themeStyleSheet";

} // namespace

Theme::Theme()
    : m_palette(ThemePalette::light())
{
}

Theme &Theme::instance()
{
    static Theme *theme = new Theme; // lives as long as the process; widgets ask it until the end
    return *theme;
}

const ThemePalette &Theme::palette()
{
    return instance().m_palette;
}

QColor Theme::color(ThemeRole role)
{
    return palette().color(role);
}

QColor Theme::color(ThemeRole role, int alpha)
{
    QColor color = palette().color(role);
    color.setAlpha(alpha);
    return color;
}

QString Theme::css(const QString &styleSheet)
{
    static const QRegularExpression token(QStringLiteral("@([A-Za-z]+)(?:\\((\\d{1,3})\\))?|\\$([a-z]+)"));
    QString result;
    result.reserve(styleSheet.size());
    // Text before `done` is already in the result. With the light palette, "font-size: $body;
    // color: @ink(153);" becomes "font-size: 16px; color: rgba(0, 0, 0, 153);".
    qsizetype done = 0;
    QRegularExpressionMatchIterator matches = token.globalMatch(styleSheet);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (match.capturedLength(3) > 0) {
            const std::optional<TextSize> size = TextSizes::named(match.capturedView(3));
            if (!size) {
                qWarning("Theme: no text size named %s", qPrintable(match.captured(3)));
                // As `done` does not move, an unknown size, or an unknown role further down, stays
                // in the output as written.
                continue;
            }
            result += QStringView(styleSheet).mid(done, match.capturedStart() - done);
            result += QString::number(TextSizes::pixels(*size)) + QStringLiteral("px");
            done = match.capturedEnd();
            continue;
        }
        const std::optional<ThemeRole> role = ThemePalette::roleNamed(match.capturedView(1));
        if (!role) {
            qWarning("Theme: no role named %s", qPrintable(match.captured(1)));
            continue;
        }
        result += QStringView(styleSheet).mid(done, match.capturedStart() - done);
        result += cssColor(match.capturedLength(2) > 0 ? color(*role, match.captured(2).toInt()) : color(*role));
        done = match.capturedEnd();
    }
    result += QStringView(styleSheet).mid(done);
    return result;
}

void Theme::style(QWidget *widget, const QString &styleSheet)
{
    // Read before the property is set, so that only the first call connects. The lambda reads the
    // sheet from the property at each change, so it picks up what later calls stored.
    const bool followed = widget->property(sheetProperty).isValid();
    widget->setProperty(sheetProperty, styleSheet);
    widget->setStyleSheet(css(styleSheet));
    if (followed)
        return;
    QPointer<QWidget> target(widget);
    connect(&instance(), &Theme::changed, widget, [target] {
        if (target)
            target->setStyleSheet(css(target->property(sheetProperty).toString()));
    });
}

void Theme::style(QWidget *widget, Component component, const QString &ownDeclarations)
{
    widget->setProperty("component", ComponentSheet::name(component));
    style(widget, ComponentSheet::of(component, ownDeclarations));
}

void Theme::follow(QObject *context, std::function<void()> apply)
{
    // Must come before the std::move below, which may leave `apply` empty. Unlike style(), a
    // second call for the same context adds a second follower.
    apply();
    connect(&instance(), &Theme::changed, context, std::move(apply));
}

void Theme::setPalette(const ThemePalette &palette)
{
    // Stored before the signal, because followers read their colours through palette().
    m_palette = palette;
    emit changed();
    for (QWidget *widget : QApplication::allWidgets())
        widget->update();
}
