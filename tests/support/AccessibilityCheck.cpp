#include "support/AccessibilityCheck.h"

#include <QAccessible>
#include <QMetaEnum>
#include <QSet>
#include <QWidget>

namespace {

bool isInteractive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::PageTab:
    case QAccessible::ListItem:
    case QAccessible::TreeItem:
    case QAccessible::MenuItem:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::Link:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::Dial:
    case QAccessible::Chart: // focusable, its points stepped through with the arrow keys
        return true;
    default:
        return false;
    }
}

QString describe(QAccessibleInterface *element)
{
    QString text;
    if (QObject *object = element->object())
        text = QString::fromLatin1(object->metaObject()->className()) + QLatin1Char(' ') + object->objectName();
    else
        text = QStringLiteral("(item)");
    const char *role = QMetaEnum::fromType<QAccessible::Role>().valueToKey(element->role());
    return text + QStringLiteral(" [") + QString::fromLatin1(role ? role : "?") + QLatin1Char(']');
}

// Large item views expose every cell; the first rows tell whether the rows are named.
constexpr int maxChildrenPerElement = 60;
constexpr int maxDepth = 40;

void collect(QAccessibleInterface *element, int depth, QSet<QAccessibleInterface *> &seen, QStringList &unnamed)
{
    if (!element || !element->isValid() || depth > maxDepth || seen.contains(element))
        return;
    seen.insert(element);
    const QAccessible::State state = element->state();
    if (state.invisible || state.offscreen)
        return;
    if (isInteractive(element->role()) && element->text(QAccessible::Name).trimmed().isEmpty())
        unnamed.append(describe(element));
    const int count = qMin(element->childCount(), maxChildrenPerElement);
    for (int i = 0; i < count; ++i)
        collect(element->child(i), depth + 1, seen, unnamed);
}

} // namespace

QStringList AccessibilityCheck::unnamedInteractiveElements(QWidget *root)
{
    QStringList unnamed;
    QSet<QAccessibleInterface *> seen;
    collect(QAccessible::queryAccessibleInterface(root), 0, seen, unnamed);
    return unnamed;
}
