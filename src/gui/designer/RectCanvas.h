// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

// A picture with rectangles drawn on it, in picture pixels: the hot areas of a question, or the
// boxes of a drag-and-drop board. The author drags on the picture to draw a rectangle, clicks
// one to choose it, drags it to move it and its corner handles to resize it; from the keyboard
// Insert adds one, Tab and Shift+Tab go from one to the next, the arrows move it by one pixel
// (Shift: ten), Alt and the arrows resize it, Delete removes it and Space toggles it. The canvas
// only shows: each change is asked for with a signal, made an undoable edit by its owner and
// shown again through setItems(). A drag asks once, when it ends.
class RectCanvas : public QWidget
{
    Q_OBJECT
public:
    struct Item
    {
        QRect rect;
        QString label;
        bool marked = false; // a right hot area, drawn in the answer colour
        QImage picture;      // drawn inside (a drag-and-drop tile)
        QString caption;     // written in its corner; the number and the label when empty
    };

    explicit RectCanvas(QWidget *parent = nullptr);

    void setPicture(const QImage &picture, QSize pictureSize);
    void setItems(const QList<Item> &items);
    const QList<Item> &items() const { return m_items; }
    int current() const { return m_current; }
    void setCurrent(int index);
    // What an item is called for a screen reader ("Area 2, right, 30, 20, 540 by 50").
    QString itemName(int index) const;
    // "Area" or "Box", with its number.
    void setItemNoun(std::function<QString(int number, const Item &item)> describe);
    // Whether Space and the accessible Toggle mark items (hot areas) or not (boxes).
    void setMarkable(bool markable) { m_markable = markable; }
    bool isMarkable() const { return m_markable; }

    QRect pictureRect() const;
    double scale() const;
    QPoint toPicture(QPointF widgetPoint) const;
    QRect toWidget(const QRect &pictureRect) const;
    QSize pictureSize() const { return m_pictureSize; }

    // What the keyboard and the accessible actions do, also callable from outside.
    void addAtDefaultPlace();
    void toggleCurrent();
    void removeCurrent();
    void changeCurrent(const QRect &rect);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void addRequested(const QRect &rect);
    void changeRequested(int index, const QRect &rect);
    void removeRequested(int index);
    void toggleRequested(int index);
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    enum class Drag { None, Drawing, Moving, Resizing };
    int itemAt(QPoint widgetPoint) const;
    // The corner handle (0 top left, 1 top right, 2 bottom right, 3 bottom left) under the point.
    int handleAt(QPoint widgetPoint) const;
    QRect clamped(QRect rect) const;
    QRect draggedRect() const;
    void announceCurrent();

    QImage m_picture;
    QSize m_pictureSize;
    QList<Item> m_items;
    int m_current = -1;
    bool m_markable = true;
    std::function<QString(int, const Item &)> m_describe;

    Drag m_drag = Drag::None;
    QPoint m_pressPicture;   // where the drag began, in picture pixels
    QPoint m_pointerPicture; // where the pointer is now
    QRect m_startRect;       // the chosen item's rectangle when the drag began
    int m_handle = -1;
};
