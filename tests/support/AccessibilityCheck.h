#pragma once

#include <QStringList>
#include <QtTest>

class QWidget;

// What a screen reader finds on a shown screen: walks the accessible tree below `root`
// and lists each visible interactive element (button, field, check box, tab, list item,
// slider, ...) that has no accessible name, as "Class objectName [role]".
namespace AccessibilityCheck {
QStringList unnamedInteractiveElements(QWidget *root);
} // namespace AccessibilityCheck

// Fails the test with the list of nameless interactive elements below `widget`.
#define QVERIFY_ACCESSIBLE_NAMES(widget)                                                            \
    do {                                                                                            \
        const QStringList unnamedElements = AccessibilityCheck::unnamedInteractiveElements(widget); \
        QVERIFY2(unnamedElements.isEmpty(),                                                         \
                 qPrintable(QStringLiteral("without an accessible name: ") + unnamedElements.join(QStringLiteral(", ")))); \
    } while (false)
