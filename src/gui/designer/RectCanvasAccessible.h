// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

class RectItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    RectItemAccessible(RectCanvas *canvas, int index);

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<RectCanvas> m_canvas;
    int m_index;
};
