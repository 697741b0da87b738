// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/SlidableListView.h"

#include "core/l10n/S.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/MaterialIcons.h"
#include "gui/widgets/SlidableRowDelegate.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>

// Shows a list whose rows slide sideways to uncover a delete action. One row at a time is open:
// m_openRow names it and m_offset says how far it has moved, negative to the left. Dragging sets
// the offset directly, while keys, releases and scrolling go through animateTo. Mouse, keyboard
// and menu deletions meet in requestDelete, which only emits a signal. Buttons inside a row come
// from its SlidableRowDelegate.
SlidableListView::SlidableListView(QWidget *parent)
    : QListView(parent)
{
    // Horizontal drags on the rows slide them; the home screen's pager leaves them alone.
    setProperty("claimsHorizontalDrag", true);
    // The view may take one row's size for all, so the delegate has to give every row the same
    // height.
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(24);

    m_animation.setDuration(160);
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) { setOffset(value.toInt()); });
    connect(&m_animation, &QVariantAnimation::finished, this, [this] {
        // The row stays in m_openRow until it is fully shut, because slideOffset() needs it to
        // report the shrinking offset.
        if (m_offset == 0)
            m_openRow = QPersistentModelIndex();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // Scrolling shuts an open row, but not in the middle of a drag, where the animation would
        // work against the pointer.
        if (m_openRow.isValid() && !m_dragging)
            closeRow();
    });
}

int SlidableListView::slideOffset(const QModelIndex &index) const
{
    return index.isValid() && m_openRow == index ? m_offset : 0;
}

void SlidableListView::openRowAt(const QModelIndex &index, int direction)
{
    if (!index.isValid())
        return;
    if (m_openRow.isValid() && m_openRow != index) {
        // The other row snaps shut at once, since there is a single offset to share. This comes
        // before m_openRow changes because setOffset() repaints the row named there.
        m_animation.stop();
        setOffset(0);
    }
    m_openRow = index;
    // A row opens by half the width: in a viewport 400 wide the offset ends at -200 or 200.
    const int half = viewport()->width() / 2;
    animateTo(index, direction < 0 ? -half : half);
}

void SlidableListView::closeRow()
{
    if (!m_openRow.isValid())
        return;
    animateTo(m_openRow, 0);
}

void SlidableListView::animateTo(const QModelIndex &index, int target)
{
    m_animation.stop();
    m_openRow = index;
    // Already at the target, so no animation runs and no finished signal would release the row; it
    // is released here.
    if (m_offset == target) {
        if (target == 0)
            m_openRow = QPersistentModelIndex();
        return;
    }
    m_animation.setStartValue(m_offset);
    m_animation.setEndValue(target);
    m_animation.start();
}

void SlidableListView::setOffset(int offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    if (m_openRow.isValid())
        viewport()->update(visualRect(m_openRow));
}

// The strip that the sliding row has uncovered, empty for a shut row. For content from 0 to 399
// and an offset of -120 it starts at 399 - 120 + 1 = 280 and is 120 wide. The 1 is there because
// QRect::right() is the last pixel inside.
QRect SlidableListView::actionRect(const QModelIndex &index) const
{
    const int offset = slideOffset(index);
    if (offset == 0)
        return {};
    const QRect content = SlidableRowDelegate::contentRect(visualRect(index));
    if (offset < 0)
        return {content.right() + offset + 1, content.top(), -offset, content.height()};
    return {content.left(), content.top(), offset, content.height()};
}

// Gives -1 when no button is hit or the row has another kind of delegate; mouseReleaseEvent treats
// any negative id as no button.
int SlidableListView::buttonAt(const QModelIndex &index, const QPoint &pos) const
{
    const auto *delegate = qobject_cast<const SlidableRowDelegate *>(itemDelegateForIndex(index));
    if (!delegate)
        return -1;
    const QRect content = SlidableRowDelegate::contentRect(visualRect(index));
    for (const SlidableRowDelegate::Button &button : delegate->buttons(content, index)) {
        if (button.rect.contains(pos))
            return button.id;
    }
    return -1;
}

// Removes nothing itself: whoever receives deleteRequested decides. Whichever row is open starts
// to close first, even if it is not the one to delete.
void SlidableListView::requestDelete(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const QPersistentModelIndex row(index);
    closeRow();
    emit deleteRequested(row);
}

void SlidableListView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QListView::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QModelIndex index = indexAt(event->pos());
    m_pressedRow = index;
    m_pressAt = event->pos();
    m_dragging = false;
    m_pressClosedRow = false;
    // While a row is open, a press anywhere but on that row only closes it.
    if (m_openRow.isValid() && m_openRow != index) {
        closeRow();
        // Makes the move and release that follow do nothing, so this press cannot also start a
        // drag or click a button. A row still sliding shut counts as open here.
        m_pressClosedRow = true;
        return;
    }
    // A drag continues from where the row stands, so an open row can be pulled back.
    m_pressOffset = slideOffset(index);
    if (index.isValid())
        setCurrentIndex(index);
}

void SlidableListView::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_pressedRow.isValid() || m_pressClosedRow)
        return;
    const QPoint delta = event->pos() - m_pressAt;
    if (!m_dragging) {
        // A drag starts only when it is long enough and more horizontal than vertical. With a
        // start distance of 10, a move of 12 by 5 slides the row and one of 12 by 12 does not.
        if (qAbs(delta.x()) < QApplication::startDragDistance() || qAbs(delta.x()) <= qAbs(delta.y()))
            return;
        m_dragging = true;
        m_animation.stop();
        if (m_openRow != m_pressedRow) {
            setOffset(0);
            m_openRow = m_pressedRow;
            m_pressOffset = 0;
        }
    }
    const int half = viewport()->width() / 2;
    setOffset(qBound(-half, m_pressOffset + delta.x(), half));
}

void SlidableListView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QListView::mouseReleaseEvent(event);
        return;
    }
    const QPersistentModelIndex pressed = m_pressedRow;
    // Cleared before the early returns, so no later move can act on an old press.
    m_pressedRow = QPersistentModelIndex();
    if (m_pressClosedRow) {
        m_pressClosedRow = false;
        return;
    }
    if (m_dragging) {
        m_dragging = false;
        // At a width of 400, half is 200 and the limit 100: an offset of 100 falls shut, 101
        // opens.
        const int half = viewport()->width() / 2;
        // Past a quarter of the width the row opens, else it falls shut.
        if (qAbs(m_offset) > half / 2)
            animateTo(m_openRow, m_offset < 0 ? -half : half);
        else
            animateTo(m_openRow, 0);
        return;
    }
    const QModelIndex index = indexAt(event->pos());
    // A click counts only when press and release fall on the same row.
    if (!index.isValid() || pressed != index)
        return;
    // On an open row the click either hits the uncovered action or shuts the row; the row's own
    // buttons are reached only while it is shut.
    if (slideOffset(index) != 0) {
        if (actionRect(index).contains(event->pos()))
            requestDelete(index);
        else
            closeRow();
        return;
    }
    const int button = buttonAt(index, event->pos());
    if (button >= 0)
        emit buttonClicked(index, button);
}

void SlidableListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A second click is a click like the first, not an edit.
    mousePressEvent(event);
}

void SlidableListView::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    switch (event->key()) {
    case Qt::Key_Delete:
        if (current.isValid()) {
            requestDelete(current);
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (current.isValid()) {
            // On an open row Enter stands for the uncovered delete action; on a shut row it
            // triggers the first button, if there is one.
            if (slideOffset(current) != 0) {
                requestDelete(current);
                return;
            }
            const auto *delegate = qobject_cast<const SlidableRowDelegate *>(itemDelegateForIndex(current));
            const QList<SlidableRowDelegate::Button> buttons =
                delegate ? delegate->buttons(SlidableRowDelegate::contentRect(visualRect(current)), current)
                         : QList<SlidableRowDelegate::Button>();
            if (!buttons.isEmpty())
                emit buttonClicked(current, buttons.first().id);
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (current.isValid()) {
            const int direction = event->key() == Qt::Key_Left ? -1 : 1;
            const int offset = slideOffset(current);
            if (offset == 0)
                openRowAt(current, direction);
            else if ((offset < 0) != (direction < 0))
                closeRow();
            return;
        }
        break;
    case Qt::Key_Escape:
        if (m_openRow.isValid()) {
            closeRow();
            return;
        }
        // With no row open, Escape is passed on so that a parent widget can use it.
        event->ignore();
        return;
    case Qt::Key_F10:
        if (event->modifiers() & Qt::ShiftModifier && current.isValid()) {
            openRowMenu(current, viewport()->mapToGlobal(visualRect(current).center()));
            return;
        }
        break;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}

void SlidableListView::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex index = event->reason() == QContextMenuEvent::Mouse ? indexAt(event->pos()) : currentIndex();
    if (!index.isValid())
        return;
    QPoint at = event->globalPos();
    // A menu asked for by keyboard belongs to the current row, so it opens at that row's centre
    // and not at the pointer.
    if (event->reason() != QContextMenuEvent::Mouse)
        at = viewport()->mapToGlobal(visualRect(index).center());
    openRowMenu(index, at);
}

// Returns while the menu is still showing. The menu deletes itself on closing, so a caller must
// not hold on to the pointer. A menu builder, when set, fills the menu in place of the default
// delete action.
QMenu *SlidableListView::openRowMenu(const QModelIndex &index, const QPoint &globalPos)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("rowMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAccessibleName(index.data(Qt::AccessibleTextRole).toString());
    if (m_menuBuilder)
        m_menuBuilder(menu, index);
    else
        addDeleteAction(menu, index);
    menu->popup(globalPos);
    return menu;
}

QAction *SlidableListView::addDeleteAction(QMenu *menu, const QModelIndex &index)
{
    QAction *action = menu->addAction(MaterialIcons::icon(MaterialIcons::deleteBin, Theme::color(ThemeRole::Danger), 20), S::current().delete_());
    action->setObjectName(QStringLiteral("deleteAction"));
    // The model may change while the menu is open. The persistent index follows its row, and if
    // the row is gone it turns invalid and requestDelete() returns.
    const QPersistentModelIndex row(index);
    connect(action, &QAction::triggered, this, [this, row] { requestDelete(row); });
    return action;
}

void SlidableListView::resizeEvent(QResizeEvent *event)
{
    // The action's width follows the row's; an open row is shut rather than left half-sized.
    m_animation.stop();
    // Reset while m_openRow is still set, since setOffset() repaints only the row named there.
    setOffset(0);
    m_openRow = QPersistentModelIndex();
    QListView::resizeEvent(event);
}
