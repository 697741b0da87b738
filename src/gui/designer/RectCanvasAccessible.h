// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/widgets/AccessibleItem.h"

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QList>
#include <QPointer>

class RectCanvas;

// What a screen reader sees of a canvas of rectangles: a list whose items are the rectangles,
// each named with its place and size. Press chooses an item, as a click does; Toggle marks a
// hot area right or wrong, as Space does.
class RectCanvasAccessible : public QAccessibleWidget
{
public:
    explicit RectCanvasAccessible(RectCanvas *canvas);
    ~RectCanvasAccessible() override;

    static void install();
    static void itemsChanged(RectCanvas *canvas);
    static void currentChanged(RectCanvas *canvas);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;

private:
    RectCanvas *canvas() const;
    void forgetItems();

    mutable QList<QAccessible::Id> m_items;
};

class RectItemAccessible : public AccessibleItem
{
public:
    RectItemAccessible(RectCanvas *canvas, int index);

    bool isValid() const override;
    QString text(QAccessible::Text type) const override;
    QRect rect() const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    QPointer<RectCanvas> m_canvas;
    int m_index;
};
