// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// The layer above every screen of a navigator: toasts and the drop veil live here. It never
// takes pointer input, so the screens below stay usable; its entries fill it.
class NavigatorOverlay : public QWidget
{
    Q_OBJECT
public:
    explicit NavigatorOverlay(QWidget *parent = nullptr);

    // Takes ownership of `entry` and shows it on top of the other entries.
    void insert(QWidget *entry);
    // Removes and deletes `entry`.
    void remove(QWidget *entry);
    QList<QWidget *> entries() const;

protected:
    bool event(QEvent *event) override;

private:
    void layoutEntries();
};
