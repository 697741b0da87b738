// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QtTest>

class QWidget;

// What a screen reader finds on a shown screen: walks the accessible tree below `root`.
namespace AccessibilityCheck {
// Each visible interactive element (button, field, check box, tab, list item, slider, ...)
// that has no accessible name, as "Class objectName [role]".
QStringList unnamedInteractiveElements(QWidget *root);
// Each visible label with a text whose accessible name leaves that text out (a reader would
// hear the name and never the text), as "Class objectName [role]: name / text".
QStringList labelsHidingTheirText(QWidget *root);
} // namespace AccessibilityCheck

// Fails the test with the list of nameless interactive elements below `widget`, and of the
// labels whose names hide their texts.
#define QVERIFY_ACCESSIBLE_NAMES(widget)                                                            \
    do {                                                                                            \
        const QStringList unnamedElements = AccessibilityCheck::unnamedInteractiveElements(widget); \
        QVERIFY2(unnamedElements.isEmpty(),                                                         \
                 qPrintable(QStringLiteral("without an accessible name: ") + unnamedElements.join(QStringLiteral(", ")))); \
        const QStringList hidingLabels = AccessibilityCheck::labelsHidingTheirText(widget);         \
        QVERIFY2(hidingLabels.isEmpty(),                                                            \
                 qPrintable(QStringLiteral("named without their text: ") + hidingLabels.join(QStringLiteral(", ")))); \
    } while (false)
