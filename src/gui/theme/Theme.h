// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/theme/Component.h"
#include "gui/theme/ThemePalette.h"
#include "gui/theme/ThemeRole.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <functional>

class QWidget;

// The look in use. Screens ask it for the colours of roles, never write a colour of their own,
// and follow it: when the look changes, every style sheet given through style() is set again,
// every follow() runs again and every widget is repainted.
class Theme : public QObject
{
    Q_OBJECT

public:
    static Theme &instance();

    static const ThemePalette &palette();
    static QColor color(ThemeRole role);
    static QColor color(ThemeRole role, int alpha);

    // The style sheet with each "@role" and "@role(alpha)" replaced by that role's colour and
    // each "$size" of the type scale by its pixels ("$body" -> "16px").
    static QString css(const QString &styleSheet);
    // Gives the widget the style sheet, now and whenever the look changes. A second call gives
    // it the new sheet in place of the first.
    static void style(QWidget *widget, const QString &styleSheet);
    // Makes the widget one of a component kind: its "component" property names the kind and the
    // kind's rules (ComponentSheet) style it, followed by `ownDeclarations` for this one widget.
    static void style(QWidget *widget, Component component, const QString &ownDeclarations = QString());
    // Runs `apply` now and whenever the look changes, as long as `context` lives.
    static void follow(QObject *context, std::function<void()> apply);

    // Puts a look in use and repaints every widget.
    void setPalette(const ThemePalette &palette);

signals:
    void changed();

private:
    Theme();

    ThemePalette m_palette;
};
