// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/AccessibilityCheck.h"

#include <QAccessible>
#include <QLabel>
#include <QMetaEnum>
#include <QSet>
#include <QTextDocumentFragment>
#include <QWidget>

#include <functional>
#include <optional>

namespace {

// Collects accessibility problems below a widget by walking its tree of QAccessibleInterface
// objects. Each public check hands collect() a function that returns a description for an
// offending element and nullopt otherwise; collect() applies it through walk() and gathers the
// results in visiting order, a parent before its children. An empty list means no finding, which
// is also the result for a null or invisible root, so the widget has to be shown before it is
// checked.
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
    // Elements without a QObject of their own, as the cells of an item view, have no class or
    // object name to print.
    if (QObject *object = element->object())
        text = QString::fromLatin1(object->metaObject()->className()) + QLatin1Char(' ') + object->objectName();
    else
        text = QStringLiteral("(item)");
    // valueToKey() gives null for a value that is no enumerator of Role, and "?" is then printed.
    const char *role = QMetaEnum::fromType<QAccessible::Role>().valueToKey(element->role());
    return text + QStringLiteral(" [") + QString::fromLatin1(role ? role : "?") + QLatin1Char(']');
}

// Large item views expose every cell; the first rows tell whether the rows are named.
constexpr int maxChildrenPerElement = 60;
// The root has depth 0, so elements at depth 40 are still visited and those at 41 are not.
constexpr int maxDepth = 40;

using Visit = std::function<void(QAccessibleInterface *)>;

// Every visible element below `element`, as a screen reader walks them.
void walk(QAccessibleInterface *element, int depth, QSet<QAccessibleInterface *> &seen, const Visit &visit)
{
    // Validity is tested before state() is asked for, and `seen` stops a tree that leads back to
    // an element already visited.
    if (!element || !element->isValid() || depth > maxDepth || seen.contains(element))
        return;
    seen.insert(element);
    const QAccessible::State state = element->state();
    // Returning before the loop leaves out the whole subtree, not just this element.
    if (state.invisible || state.offscreen)
        return;
    visit(element);
    const int count = qMin(element->childCount(), maxChildrenPerElement);
    for (int i = 0; i < count; ++i)
        walk(element->child(i), depth + 1, seen, visit);
}

QStringList collect(QWidget *root, const std::function<std::optional<QString>(QAccessibleInterface *)> &finding)
{
    QStringList found;
    QSet<QAccessibleInterface *> seen;
    walk(QAccessible::queryAccessibleInterface(root), 0, seen, [&](QAccessibleInterface *element) {
        if (const std::optional<QString> text = finding(element))
            found.append(*text);
    });
    return found;
}

// The text a label shows, without the mark of an elided end.
QString shownText(const QLabel *label)
{
    QString text = label->text();
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    text = text.trimmed();
    // "Long title …" becomes "Long title " after the chop; the second trim removes the space that
    // would make the contains() test in labelsHidingTheirText() fail.
    if (text.endsWith(QChar(0x2026)))
        text.chop(1);
    return text.trimmed();
}

} // namespace

QStringList AccessibilityCheck::unnamedInteractiveElements(QWidget *root)
{
    return collect(root, [](QAccessibleInterface *element) -> std::optional<QString> {
        // A name of blanks only counts as missing.
        if (isInteractive(element->role()) && element->text(QAccessible::Name).trimmed().isEmpty())
            return describe(element);
        return std::nullopt;
    });
}

QStringList AccessibilityCheck::labelsHidingTheirText(QWidget *root)
{
    return collect(root, [](QAccessibleInterface *element) -> std::optional<QString> {
        const auto *label = qobject_cast<const QLabel *>(element->object());
        if (!label || label->accessibleName().isEmpty())
            return std::nullopt; // without a name of its own a label is read by its text
        const QString text = shownText(label);
        const QString name = element->text(QAccessible::Name);
        // The match is a case-sensitive substring: text "Score" passes with the name "Score: 80"
        // but is reported with "Result". A label without text, such as one showing a picture, has
        // nothing to hide.
        if (text.isEmpty() || name.contains(text))
            return std::nullopt;
        return describe(element) + QStringLiteral(": ") + name + QStringLiteral(" / ") + text;
    });
}
