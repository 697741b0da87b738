// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListView>
#include <QPersistentModelIndex>
#include <QVariantAnimation>

#include <functional>

class QMenu;

// A list whose rows slide sideways, either way, to uncover one red Delete action that takes half
// the row's width. Pressing the uncovered action closes the row and emits deleteRequested; so do
// the Delete key on the current row and the Delete entry of the row's context menu (right click,
// the menu key or Shift+F10), so the action is reachable without dragging. Scrolling closes an
// open row. The rows are painted by a SlidableRowDelegate, which also places the row's own
// buttons: a click on one, or Enter on the current row (its first button), emits buttonClicked.
class SlidableListView : public QListView
{
    Q_OBJECT
public:
    explicit SlidableListView(QWidget *parent = nullptr);

    // Horizontal offset of the row's content: negative uncovers the action on the right,
    // positive on the left; 0 for every row but the open one.
    int slideOffset(const QModelIndex &index) const;
    QModelIndex openRow() const { return m_openRow; }
    bool isAnimating() const { return m_animation.state() == QAbstractAnimation::Running; }

    // Slides the row open towards `direction` (-1 uncovers the right side, 1 the left) or shut.
    void openRowAt(const QModelIndex &index, int direction);
    void closeRow();

    // Fills the context menu of a row; without it the menu holds the Delete entry alone.
    using MenuBuilder = std::function<void(QMenu *menu, const QModelIndex &index)>;
    void setMenuBuilder(MenuBuilder builder) { m_menuBuilder = std::move(builder); }
    // The standard Delete entry (bin icon, "Delete"), for menu builders.
    QAction *addDeleteAction(QMenu *menu, const QModelIndex &index);
    // The row's context menu, opened at `globalPos`; the menu deletes itself when closed.
    QMenu *openRowMenu(const QModelIndex &index, const QPoint &globalPos);

    // The rectangle of the uncovered action of the open row, in viewport coordinates.
    QRect actionRect(const QModelIndex &index) const;

signals:
    void deleteRequested(const QModelIndex &index);
    void buttonClicked(const QModelIndex &index, int button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void animateTo(const QModelIndex &index, int target);
    void setOffset(int offset);
    int buttonAt(const QModelIndex &index, const QPoint &pos) const;
    void requestDelete(const QModelIndex &index);

    QPersistentModelIndex m_openRow;
    int m_offset = 0;
    QVariantAnimation m_animation;

    QPersistentModelIndex m_pressedRow;
    QPoint m_pressAt;
    int m_pressOffset = 0;
    bool m_dragging = false;
    bool m_pressClosedRow = false;
    MenuBuilder m_menuBuilder;
};
