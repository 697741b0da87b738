// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/theme/Component.h"

#include <QString>

// The base style sheet: the rules of every component kind, written with theme roles ("@accent")
// and the type scale ("$body"), selected by the widget's "component" property.
class ComponentSheet
{
public:
    ComponentSheet() = delete;

    // The name a widget of the kind carries in its "component" property.
    static QString name(Component component);
    // The widget class the kind's rules apply to ("QPushButton").
    static QString widgetClass(Component component);
    // The selector of the kind: QPushButton[component="textButton"].
    static QString selector(Component component);
    // The kind's rules, followed by `ownDeclarations` (sizes a single use needs, such as
    // "min-height: 44px;") for the kind's widget in every state.
    static QString of(Component component, const QString &ownDeclarations = QString());
    // Every kind's rules, one after another.
    static QString base();
    // Whether the kind is a control, with a look of its own when disabled.
    static bool isControl(Component component);
};
