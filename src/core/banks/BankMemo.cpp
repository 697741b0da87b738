// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/banks/BankMemo.h"

#include <QStringList>

namespace {

// Packs a category and a name into memo text and reads them back. make() writes one prefixed line
// for each value that is not blank, and parse() finds the lines by these prefixes, so both must
// use the same ones.
const QString categoryPrefix = QStringLiteral("Category: ");
const QString namePrefix = QStringLiteral("Name: ");

} // namespace

std::optional<QString> BankMemo::make(const QString &category, const QString &name)
{
    QStringList lines;
    // simplified() turns inner line breaks into spaces, which keeps the value on the single line
    // parse() expects.
    if (!category.simplified().isEmpty())
        lines.append(categoryPrefix + category.simplified());
    if (!name.simplified().isEmpty())
        lines.append(namePrefix + name.simplified());
    if (lines.isEmpty())
        return std::nullopt;
    return lines.join(u'\n');
}

BankMemo::Fields BankMemo::parse(const std::optional<QString> &memo)
{
    Fields fields;
    for (const QString &line : memo.value_or(QString()).split(u'\n')) {
        // Lines without a known prefix are skipped; when a prefix repeats, the last line wins.
        if (line.startsWith(categoryPrefix))
            fields.category = line.sliced(categoryPrefix.size()).trimmed();
        else if (line.startsWith(namePrefix))
            fields.name = line.sliced(namePrefix.size()).trimmed();
    }
    return fields;
}
