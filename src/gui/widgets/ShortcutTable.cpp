// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/ShortcutTable.h"

#include <QShortcut>
#include <QWidget>

// Collects key bindings and turns them into live shortcuts; install() reads the list as it stands,
// so entries added later get none.
void ShortcutTable::add(QList<QKeySequence> keys, QString description, std::function<void()> action)
{
    m_entries.append({std::move(keys), std::move(description), std::move(action)});
}

QList<QShortcut *> ShortcutTable::install(QWidget *owner, Qt::ShortcutContext context) const
{
    QList<QShortcut *> installed;
    for (const Entry &entry : m_entries) {
        for (const QKeySequence &keys : entry.keys) {
            auto *shortcut = new QShortcut(keys, owner);
            shortcut->setContext(context);
            // The connection holds its own copy of the action and ends with the owner.
            QObject::connect(shortcut, &QShortcut::activated, owner, entry.action);
            installed.append(shortcut);
        }
    }
    return installed;
}
