// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/ShortcutsOverlay.h"

#include "core/l10n/S.h"
#include "gui/widgets/DialogFrame.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a modal dialog that lists shortcut entries in a two-column grid, keys on the left and
// description on the right, in the order of the list. All content is made here from that list and
// no reference to it is kept, so a changed list needs a new dialog. The dialog deletes itself on
// closing, so it must be created with new and not used afterwards.
ShortcutsOverlay::ShortcutsOverlay(const QList<ShortcutTable::Entry> &entries, QWidget *parent)
    : QDialog(parent)
{
    const S &s = S::current();
    setObjectName(QStringLiteral("shortcutsOverlay"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(s.shortcuts_title());
    setAccessibleName(s.shortcuts_title());
    setMinimumWidth(420);
    QVBoxLayout *column = DialogFrame::build(this, s.shortcuts_title(), QStringLiteral("shortcutsTitle"),
                                             QStringLiteral("QLabel { color: @ink; font-size: $label; }"
                                                            "QLabel[shortcutKeys=\"true\"] { font-weight: bold; color: @accent; }"));

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(8);
    int row = 0;
    for (const ShortcutTable::Entry &entry : entries) {
        auto *keys = new QLabel(keysText(entry), this);
        keys->setObjectName(QStringLiteral("shortcutKeys"));
        // The bold accent rule in the sheet above selects on this property, not on the object
        // name.
        keys->setProperty("shortcutKeys", true);
        // Under the default AutoText, a text that looks like markup would be rendered as rich
        // text.
        keys->setTextFormat(Qt::PlainText);
        auto *description = new QLabel(entry.description, this);
        description->setObjectName(QStringLiteral("shortcutDescription"));
        description->setTextFormat(Qt::PlainText);
        keys->setBuddy(description);
        grid->addWidget(keys, row, 0, Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(description, row, 1, Qt::AlignLeft | Qt::AlignTop);
        ++row;
    }
    // No row was added in this case, so the notice can take cell 0,0 and span both columns.
    if (entries.isEmpty())
        grid->addWidget(new QLabel(s.shortcuts_none(), this), 0, 0, 1, 2);
    column->addLayout(grid);

    QPushButton *close = DialogFrame::button(s.shortcuts_close(), QStringLiteral("closeButton"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    column->addWidget(close, 0, Qt::AlignRight);
}

// An entry without keys gives an empty string.
QString ShortcutsOverlay::keysText(const ShortcutTable::Entry &entry)
{
    QStringList texts;
    for (const QKeySequence &keys : entry.keys)
        texts.append(keys.toString(QKeySequence::NativeText));
    return texts.join(QStringLiteral(", "));
}
