// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>

class QShortcut;
class QWidget;

// The keys of a screen: each entry binds its keys to an action and says in words what it does.
// The screen installs the table once; the shortcuts overlay lists the same entries, so what
// it shows is what the keys do.
class ShortcutTable
{
public:
    struct Entry
    {
        QList<QKeySequence> keys;
        QString description;
        std::function<void()> action;
    };

    void add(QList<QKeySequence> keys, QString description, std::function<void()> action);
    // One QShortcut per key on `owner`, in the given context; returns them.
    QList<QShortcut *> install(QWidget *owner, Qt::ShortcutContext context) const;

    const QList<Entry> &entries() const { return m_entries; }

private:
    QList<Entry> m_entries;
};
