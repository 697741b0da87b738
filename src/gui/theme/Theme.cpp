// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/theme/Theme.h"

#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>
#include <QtDebug>

namespace {

// Keeps one palette for the whole process and writes its colours into style sheets. style() wraps
// css() in a function and hands it to follow(), which runs it at once and connects it to
// changed(). setPalette() swaps the palette and emits that signal, so the same functions run
// again. The style sheets are held with their role tokens unexpanded, which is what lets them be
// filled in anew for each look.
QString cssColor(const QColor &color)
{
    if (color.alpha() == 255)
        return color.name();
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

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
    // Group 1 is the role name, group 2 the optional alpha of one to three digits. In the light
    // look "@ink" becomes #000000 and "@ink(153)" becomes rgba(0, 0, 0, 153).
    static const QRegularExpression token(QStringLiteral("@([A-Za-z]+)(?:\\((\\d{1,3})\\))?"));
    QString result;
    result.reserve(styleSheet.size());
    qsizetype done = 0;
    QRegularExpressionMatchIterator matches = token.globalMatch(styleSheet);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const std::optional<ThemeRole> role = ThemePalette::roleNamed(match.capturedView(1));
        if (!role) {
            qWarning("Theme: no role named %s", qPrintable(match.captured(1)));
            // The end of the copied part is not moved, so the unknown token stays in the result as
            // written, copied along with the text that follows it.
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
    // The stored function does not own the widget; the guarded pointer turns null when the widget
    // is deleted.
    QPointer<QWidget> target(widget);
    follow(widget, [target, styleSheet] {
        if (target)
            target->setStyleSheet(css(styleSheet));
    });
}

void Theme::follow(QObject *context, std::function<void()> apply)
{
    // Must run before the connect, which moves the function away and would leave nothing to call.
    // The context ends the connection when it is destroyed.
    apply();
    connect(&instance(), &Theme::changed, context, std::move(apply));
}

void Theme::setPalette(const ThemePalette &palette)
{
    // The palette is stored before the signal because the connected functions read it through
    // palette(). The updates after it reach widgets that ask for colours while painting and have
    // no style sheet to reset.
    m_palette = palette;
    emit changed();
    for (QWidget *widget : QApplication::allWidgets())
        widget->update();
}
