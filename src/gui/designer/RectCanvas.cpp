// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/designer/RectCanvas.h"

#include "gui/designer/RectCanvasAccessible.h"
#include "gui/theme/Theme.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Draws a picture with rectangles over it and lets mouse and keys choose, move, resize, add, mark
// and remove them. Items are kept in picture coordinates; scale, toWidget and toPicture convert
// for painting and hit tests. A press sets m_drag and the start values, draggedRect works out the
// rectangle both for painting and for the result, and the release emits a request. The canvas does
// not change an item's rectangle itself: the new list has to come back through setItems. setItems
// and setCurrent keep m_current at -1, for none, or at a valid index.
constexpr int handleSize = 8;
// In picture pixels, unlike handleSize and drawThreshold, which are in widget pixels.
constexpr int minimumSide = 4;
// A press that moves less than this draws nothing: it only chooses.
constexpr int drawThreshold = 4;

} // namespace

RectCanvas::RectCanvas(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // A plain number as the name, so that itemName works before setItemNoun is called.
    m_describe = [](int number, const Item &) { return QString::number(number); };
    RectCanvasAccessible::install();
}

void RectCanvas::setPicture(const QImage &picture, QSize pictureSize)
{
    m_picture = picture;
    // Item rectangles refer to this size, which may differ from the image's own. An image of
    // 1600x1200 given as 800x600 is drawn into the 800x600 space; without a usable size the
    // image's own counts.
    m_pictureSize = pictureSize.isValid() && !pictureSize.isEmpty() ? pictureSize : picture.size();
    updateGeometry();
    update();
}

void RectCanvas::setItems(const QList<Item> &items)
{
    m_items = items;
    // With item 2 of three chosen, a new list of two makes item 1 current, and an empty list makes
    // it -1. This keeps the later m_items.at(m_current) calls in range; currentChanged is not
    // emitted for it.
    if (m_current >= m_items.size())
        m_current = m_items.isEmpty() ? -1 : int(m_items.size()) - 1;
    RectCanvasAccessible::itemsChanged(this);
    update();
}

void RectCanvas::setCurrent(int index)
{
    // -1 is allowed and clears the choice. Choosing the current item again stops here, so
    // listeners hear of real changes only.
    if (index < -1 || index >= m_items.size() || index == m_current)
        return;
    m_current = index;
    update();
    emit currentChanged(index);
    announceCurrent();
}

void RectCanvas::setItemNoun(std::function<QString(int, const Item &)> describe)
{
    m_describe = std::move(describe);
}

QString RectCanvas::itemName(int index) const
{
    if (index < 0 || index >= m_items.size())
        return {};
    // Indexes count from 0, spoken numbers from 1.
    return m_describe(index + 1, m_items.at(index));
}

QSize RectCanvas::sizeHint() const
{
    return m_pictureSize.isEmpty() ? QSize(400, 200) : m_pictureSize;
}

int RectCanvas::heightForWidth(int width) const
{
    if (m_pictureSize.isEmpty())
        return 200;
    // Never enlarged: a picture of 800x600 needs 300 at width 400, but still 600 at width 1000.
    // Rounding up keeps the last pixel row inside.
    const double s = std::min(1.0, double(width) / m_pictureSize.width());
    return int(std::ceil(m_pictureSize.height() * s));
}

double RectCanvas::scale() const
{
    if (m_pictureSize.isEmpty())
        return 1.0;
    // The tighter side decides. A picture of 800x600 in a widget of 400x400 gives min(1, 0.5,
    // 0.67) = 0.5, so it covers 400x300 from the top left corner.
    return std::min({1.0, double(width()) / m_pictureSize.width(), double(height()) / m_pictureSize.height()});
}

QRect RectCanvas::pictureRect() const
{
    const double s = scale();
    return QRect(0, 0, int(std::round(m_pictureSize.width() * s)), int(std::round(m_pictureSize.height() * s)));
}

QPoint RectCanvas::toPicture(QPointF widgetPoint) const
{
    const double s = scale();
    // The reverse of toWidget: at scale 0.5 the widget point (100, 50) is (200, 100) in the
    // picture. The result may lie outside the picture, which clamped corrects later.
    return QPoint(int(std::round(widgetPoint.x() / s)), int(std::round(widgetPoint.y() / s)));
}

QRect RectCanvas::toWidget(const QRect &r) const
{
    const double s = scale();
    return QRect(int(std::round(r.x() * s)), int(std::round(r.y() * s)), int(std::round(r.width() * s)),
                 int(std::round(r.height() * s)));
}

QRect RectCanvas::clamped(QRect rect) const
{
    if (m_pictureSize.isEmpty())
        return rect;
    // The size is limited first, because the room left for the position depends on it. In a
    // picture 100 wide, a rectangle at 95 with width 20 moves back to 80 and keeps its width.
    rect.setWidth(std::clamp(rect.width(), minimumSide, m_pictureSize.width()));
    rect.setHeight(std::clamp(rect.height(), minimumSide, m_pictureSize.height()));
    rect.moveLeft(std::clamp(rect.left(), 0, m_pictureSize.width() - rect.width()));
    rect.moveTop(std::clamp(rect.top(), 0, m_pictureSize.height() - rect.height()));
    return rect;
}

int RectCanvas::itemAt(QPoint widgetPoint) const
{
    // The one drawn last is on top; the chosen one first of all.
    if (m_current >= 0 && toWidget(m_items.at(m_current).rect).adjusted(-2, -2, 2, 2).contains(widgetPoint))
        return m_current;
    // Backwards through the list, since paintEvent draws forwards and later items cover earlier
    // ones.
    for (int i = int(m_items.size()) - 1; i >= 0; --i) {
        if (toWidget(m_items.at(i).rect).contains(widgetPoint))
            return i;
    }
    return -1;
}

int RectCanvas::handleAt(QPoint widgetPoint) const
{
    if (m_current < 0)
        return -1;
    const QRect r = toWidget(m_items.at(m_current).rect);
    // The positions in this array are the handle numbers used elsewhere: 0 top left, 1 top right,
    // 2 bottom right, 3 bottom left.
    const QPoint corners[] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
    for (int i = 0; i < 4; ++i) {
        // The area that catches the pointer is 16 pixels wide around the corner, twice the drawn
        // handle, so it is easier to hit.
        if (QRect(corners[i] - QPoint(handleSize, handleSize), QSize(2 * handleSize, 2 * handleSize)).contains(widgetPoint))
            return i;
    }
    return -1;
}

QRect RectCanvas::draggedRect() const
{
    const QPoint delta = m_pointerPicture - m_pressPicture;
    switch (m_drag) {
    case Drag::Drawing:
        // normalized lets the user draw in any direction, also up and to the left.
        return clamped(QRect(m_pressPicture, m_pointerPicture).normalized());
    case Drag::Moving:
        return clamped(m_startRect.translated(delta));
    case Drag::Resizing: {
        // Each corner moves two edges, one in each direction, and the opposite edges stay. An edge
        // stops 4 short of its opposite, so pulling a corner across cannot turn the rectangle
        // inside out.
        QRect r = m_startRect;
        if (m_handle == 0 || m_handle == 3)
            r.setLeft(std::min(r.left() + delta.x(), r.right() - minimumSide));
        if (m_handle == 1 || m_handle == 2)
            r.setRight(std::max(r.right() + delta.x(), r.left() + minimumSide));
        if (m_handle == 0 || m_handle == 1)
            r.setTop(std::min(r.top() + delta.y(), r.bottom() - minimumSide));
        if (m_handle == 2 || m_handle == 3)
            r.setBottom(std::max(r.bottom() + delta.y(), r.top() + minimumSide));
        // Cut to the picture before clamped sees it: clamped alone would shift a rectangle that
        // sticks out and so move the edge that should stay.
        return clamped(r.intersected(QRect(QPoint(0, 0), m_pictureSize)));
    }
    case Drag::None:
        break;
    }
    return {};
}

void RectCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area = pictureRect();
    if (!m_picture.isNull())
        painter.drawImage(area, m_picture);
    else
        painter.fillRect(area, Theme::color(ThemeRole::SurfaceSunken));
    painter.setPen(QPen(Theme::color(ThemeRole::Outline), 1));
    painter.drawRect(area.adjusted(0, 0, -1, -1));

    for (int i = 0; i < m_items.size(); ++i) {
        QRect r = toWidget(m_items.at(i).rect);
        // The item under the pointer is painted at its dragged place while m_items still holds the
        // old one. Drawing is left out because draggedRect then describes a new rectangle, not the
        // current item.
        if (i == m_current && m_drag != Drag::None && m_drag != Drag::Drawing)
            r = toWidget(draggedRect());
        if (!m_items.at(i).picture.isNull()) {
            painter.drawImage(r, m_items.at(i).picture);
        } else {
            const QColor fill = Theme::color(m_items.at(i).marked ? ThemeRole::HotRight : ThemeRole::HotUnselected, 90);
            painter.fillRect(r, fill);
        }
        const bool chosen = i == m_current;
        painter.setPen(QPen(Theme::color(chosen ? ThemeRole::FocusRing : ThemeRole::OutlineStrong), chosen ? 2 : 1));
        painter.drawRect(r);
        painter.setPen(Theme::color(ThemeRole::Ink));
        // Items with a picture of their own get handles but no text, so they finish here.
        if (!m_items.at(i).picture.isNull()) {
            if (chosen) {
                painter.setBrush(Theme::color(ThemeRole::FocusRing));
                for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()})
                    painter.drawRect(QRect(corner - QPoint(handleSize / 2, handleSize / 2), QSize(handleSize, handleSize)));
                painter.setBrush(Qt::NoBrush);
            }
            continue;
        }
        const Item &item = m_items.at(i);
        // A caption replaces everything else. Otherwise the second item reads "2", or "2  Save"
        // when its label is "Save".
        const QString text = !item.caption.isEmpty() ? item.caption
                             : item.label.isEmpty()  ? QString::number(i + 1)
                                                     : QStringLiteral("%1  %2").arg(i + 1).arg(item.label);
        // On a chip of the surface colour: readable on any picture, in any look.
        const QRect textRect = painter.fontMetrics().boundingRect(r.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        painter.fillRect(textRect.adjusted(-2, 0, 2, 0).intersected(r), Theme::color(ThemeRole::Surface, 210));
        painter.drawText(r.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        if (chosen) {
            painter.setBrush(Theme::color(ThemeRole::FocusRing));
            for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()})
                painter.drawRect(QRect(corner - QPoint(handleSize / 2, handleSize / 2), QSize(handleSize, handleSize)));
            painter.setBrush(Qt::NoBrush);
        }
    }
    if (m_drag == Drag::Drawing) {
        painter.setPen(QPen(Theme::color(ThemeRole::DragOutline), 2, Qt::DashLine));
        painter.drawRect(toWidget(draggedRect()));
    }
    if (hasFocus()) {
        painter.setPen(QPen(Theme::color(ThemeRole::FocusRing), 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void RectCanvas::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_pictureSize.isEmpty())
        return QWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    // Both points start equal, so a repaint before the first move sees no displacement.
    m_pressPicture = m_pointerPicture = toPicture(event->position());
    // Handles are tested before items, because their areas reach past the rectangle and may
    // overlap a neighbour.
    if (const int handle = handleAt(at); handle >= 0) {
        m_drag = Drag::Resizing;
        m_handle = handle;
        m_startRect = m_items.at(m_current).rect;
    } else if (const int hit = itemAt(at); hit >= 0) {
        // The item is chosen before the drag starts, since moving and the final request both work
        // on m_current.
        setCurrent(hit);
        m_drag = Drag::Moving;
        m_startRect = m_items.at(hit).rect;
    } else if (pictureRect().contains(at)) {
        m_drag = Drag::Drawing;
    }
    update();
}

void RectCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (m_drag == Drag::None) {
        const QPoint at = event->position().toPoint();
        const int handle = handleAt(at);
        // Corners 0 and 2 lie on the falling diagonal, 1 and 3 on the rising one.
        setCursor(handle == 0 || handle == 2 ? Qt::SizeFDiagCursor
                  : handle >= 0              ? Qt::SizeBDiagCursor
                  : itemAt(at) >= 0          ? Qt::SizeAllCursor
                                             : Qt::CrossCursor);
        return;
    }
    m_pointerPicture = toPicture(event->position());
    update();
}

void RectCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_drag == Drag::None)
        return QWidget::mouseReleaseEvent(event);
    m_pointerPicture = toPicture(event->position());
    const Drag drag = m_drag;
    // Must be worked out before m_drag is cleared, as draggedRect returns an empty rectangle
    // without a drag.
    const QRect result = draggedRect();
    m_drag = Drag::None;
    const QPoint moved = m_pointerPicture - m_pressPicture;
    // The threshold is in widget pixels, so the picture distance is scaled back: at scale 0.5 a
    // move of 6 counts as 3 and is taken for a click, while 8 counts as 4 and is a drag.
    const bool wasMoved = std::abs(moved.x()) * scale() >= drawThreshold || std::abs(moved.y()) * scale() >= drawThreshold;
    if (drag == Drag::Drawing) {
        if (wasMoved)
            emit addRequested(result);
        else
            setCurrent(-1);
    } else if (wasMoved && result != m_startRect) {
        emit changeRequested(m_current, result);
    }
    update();
}

bool RectCanvas::event(QEvent *event)
{
    // The canvas's own keys come before the window's shortcuts (Alt+Up moves a question
    // elsewhere; here it makes the chosen rectangle shorter).
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down
            || key == Qt::Key_Insert || key == Qt::Key_Delete || key == Qt::Key_Space) {
            // An accepted override makes Qt send the key on to keyPressEvent instead of firing a
            // shortcut.
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void RectCanvas::keyPressEvent(QKeyEvent *event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool alt = event->modifiers() & Qt::AltModifier;
    const int step = shift ? 10 : 1;
    QPoint delta;
    switch (event->key()) {
    case Qt::Key_Left: delta = {-step, 0}; break;
    case Qt::Key_Right: delta = {step, 0}; break;
    case Qt::Key_Up: delta = {0, -step}; break;
    case Qt::Key_Down: delta = {0, step}; break;
    case Qt::Key_Insert:
        addAtDefaultPlace();
        return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        removeCurrent();
        return;
    case Qt::Key_Space:
        toggleCurrent();
        return;
    case Qt::Key_Escape:
        // Escape drops a running drag; as m_items was not touched, the repaint shows the old place
        // again. Without a drag the key goes on to the base class.
        if (m_drag != Drag::None) {
            m_drag = Drag::None;
            update();
            return;
        }
        break;
    default:
        break;
    }
    if (delta.isNull() || m_current < 0)
        return QWidget::keyPressEvent(event);
    QRect r = m_items.at(m_current).rect;
    // With Alt the arrows change the size and the top left corner stays: Alt+Shift+Left makes a
    // width of 40 into 30. Without Alt they move the rectangle.
    if (alt)
        r.setSize(r.size() + QSize(delta.x(), delta.y()));
    else
        r.translate(delta);
    changeCurrent(clamped(r));
}

bool RectCanvas::focusNextPrevChild(bool next)
{
    // Tab goes from item to item; past the last (or before the first) it leaves the canvas.
    if (hasFocus() && !m_items.isEmpty()) {
        const int to = m_current + (next ? 1 : -1);
        // With nothing chosen, Tab enters at the first item and Shift+Tab at the last.
        if (m_current >= 0 ? (to >= 0 && to < m_items.size()) : true) {
            setCurrent(m_current < 0 ? (next ? 0 : int(m_items.size()) - 1) : to);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

void RectCanvas::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Arriving by focus does not change the current item, so it is announced here separately.
    announceCurrent();
}

void RectCanvas::addAtDefaultPlace()
{
    if (m_pictureSize.isEmpty())
        return;
    // A quarter of the picture's width, a tenth of its height, below the last one when there is room.
    QRect r(0, 0, std::max(minimumSide, m_pictureSize.width() / 4), std::max(minimumSide, m_pictureSize.height() / 10));
    // In a picture of 800x600 the first rectangle is 200x60 at (40, 30). Its bottom is 89, so the
    // next one starts at 99; near the lower edge clamped pulls it back up into the picture.
    r.moveTo(m_pictureSize.width() / 20, m_pictureSize.height() / 20);
    if (!m_items.isEmpty())
        r.moveTop(m_items.last().rect.bottom() + 10);
    emit addRequested(clamped(r));
}

void RectCanvas::toggleCurrent()
{
    if (m_markable && m_current >= 0)
        emit toggleRequested(m_current);
}

void RectCanvas::removeCurrent()
{
    if (m_current >= 0)
        emit removeRequested(m_current);
}

void RectCanvas::changeCurrent(const QRect &rect)
{
    // An arrow key against the picture's edge gives the same rectangle after clamping, and no
    // request is sent for it.
    if (m_current >= 0 && rect != m_items.at(m_current).rect)
        emit changeRequested(m_current, rect);
}

void RectCanvas::announceCurrent()
{
    RectCanvasAccessible::currentChanged(this);
}
