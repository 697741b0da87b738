// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/designer/RectCanvasAccessible.h"

#include "gui/designer/RectCanvas.h"

#include <QWindow>

namespace {

// Presents a RectCanvas to assistive technology as a list with one child per rectangle. Qt asks
// the factory for an interface when it needs one for a canvas, and the list registers its children
// only when a child is first asked for. A child stores just the canvas and an index, so its name,
// place and state are read live from the canvas. When the rectangles change, itemsChanged() drops
// the registered children and later queries build new ones.
QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (className == QLatin1String("RectCanvas") && object && object->isWidgetType())
        return new RectCanvasAccessible(static_cast<RectCanvas *>(object));
    return nullptr;
}

} // namespace

RectCanvasAccessible::RectCanvasAccessible(RectCanvas *canvas)
    : QAccessibleWidget(canvas, QAccessible::List)
{
}

RectCanvasAccessible::~RectCanvasAccessible()
{
    forgetItems();
}

void RectCanvasAccessible::install()
{
    // The static's initialiser runs once, so repeated calls leave a single factory installed.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

RectCanvas *RectCanvasAccessible::canvas() const
{
    return static_cast<RectCanvas *>(widget());
}

void RectCanvasAccessible::forgetItems()
{
    // Registered interfaces belong to Qt's accessibility cache, so they are released by id and not
    // with delete.
    for (const QAccessible::Id id : std::as_const(m_items))
        QAccessible::deleteAccessibleInterface(id);
    m_items.clear();
}

void RectCanvasAccessible::itemsChanged(RectCanvas *canvas)
{
    if (!QAccessible::isActive())
        return;
    if (auto *self = dynamic_cast<RectCanvasAccessible *>(QAccessible::queryAccessibleInterface(canvas)))
        self->forgetItems();
    QAccessibleEvent event(canvas, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void RectCanvasAccessible::currentChanged(RectCanvas *canvas)
{
    // An index of -1 must not get through: as an event's child it means the canvas itself, not a
    // rectangle.
    if (!QAccessible::isActive() || canvas->current() < 0 || !canvas->hasFocus())
        return;
    QAccessibleEvent event(canvas, QAccessible::Focus);
    event.setChild(canvas->current());
    QAccessible::updateAccessibility(&event);
}

int RectCanvasAccessible::childCount() const
{
    return int(canvas()->items().size());
}

QAccessibleInterface *RectCanvasAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Fills the list in order up to the item count, so that a position in m_items equals the
    // rectangle's index. Asking for child 2 of 3 first registers 0, 1 and 2 together.
    while (m_items.size() < childCount())
        m_items.append(QAccessible::registerAccessibleInterface(new RectItemAccessible(canvas(), int(m_items.size()))));
    return QAccessible::accessibleInterface(m_items.at(index));
}

int RectCanvasAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (QAccessible::accessibleInterface(m_items.at(i)) == child)
            return i;
    }
    return -1;
}

QAccessibleInterface *RectCanvasAccessible::focusChild() const
{
    return canvas()->hasFocus() && canvas()->current() >= 0 ? child(canvas()->current()) : nullptr;
}

RectItemAccessible::RectItemAccessible(RectCanvas *canvas, int index)
    : AccessibleItem(canvas), m_canvas(canvas), m_index(index)
{
}

bool RectItemAccessible::isValid() const
{
    // A client may still hold this item after the canvas died or its list got shorter; the other
    // methods test this before they read the rectangle.
    return m_canvas && m_index < m_canvas->items().size();
}

QString RectItemAccessible::text(QAccessible::Text type) const
{
    if (!isValid() || type != QAccessible::Name)
        return {};
    return m_canvas->itemName(m_index);
}

QRect RectItemAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect r = m_canvas->toWidget(m_canvas->items().at(m_index).rect);
    return QRect(m_canvas->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::State RectItemAccessible::state() const
{
    QAccessible::State state;
    if (!isValid())
        return state;
    state.focusable = true;
    state.selectable = true;
    state.selected = m_canvas->current() == m_index;
    // Rectangles are not widgets: the canvas holds the keyboard focus and its current item stands
    // for it.
    state.focused = state.selected && m_canvas->hasFocus();
    if (m_canvas->isMarkable()) {
        state.checkable = true;
        state.checked = m_canvas->items().at(m_index).marked;
    }
    return state;
}

QStringList RectItemAccessible::actionNames() const
{
    if (m_canvas && m_canvas->isMarkable())
        return {pressAction(), toggleAction()};
    return {pressAction()};
}

void RectItemAccessible::doAction(const QString &actionName)
{
    if (!isValid())
        return;
    // Choosing comes first because toggleCurrent() takes no index and works on the current item.
    m_canvas->setCurrent(m_index);
    if (actionName == toggleAction())
        m_canvas->toggleCurrent();
}
