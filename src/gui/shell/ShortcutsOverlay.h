// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/widgets/ShortcutTable.h"

#include <QDialog>

// The keyboard shortcuts of the current screen, listed from the tables its keys are bound
// with: each entry's keys and what they do. Escape or Close closes it.
class ShortcutsOverlay : public QDialog
{
    Q_OBJECT
public:
    ShortcutsOverlay(const QList<ShortcutTable::Entry> &entries, QWidget *parent = nullptr);

    // The keys of an entry as the overlay writes them ("Left, Page Up").
    static QString keysText(const ShortcutTable::Entry &entry);
};
