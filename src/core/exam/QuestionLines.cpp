// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exam/QuestionLines.h"

#include "core/store/FileExistenceCache.h"

namespace {

const QString lineBreak = QStringLiteral("<br/>");
const QString placeholder = QStringLiteral("[HTTPPATH]");
const QString tagOpening = QStringLiteral("<img src=\"[HTTPPATH]");
const QString tagClosing = QStringLiteral("\" />");

} // namespace

// Empty lines are kept: "a<br/><br/>b" gives three entries, and an absent text gives one empty
// entry, not an empty list.
QStringList QuestionLines::split(const std::optional<QString> &text)
{
    return text.value_or(QString()).split(lineBreak);
}

bool QuestionLines::isImageLine(const QString &line)
{
    return line.contains(placeholder);
}

// Removes exact matches only: <img src="[HTTPPATH]a.png" /> becomes a.png, while other text on the
// line stays in the result.
QString QuestionLines::withoutImageTag(const QString &line)
{
    QString name = line;
    name.remove(tagOpening);
    name.remove(tagClosing);
    return name;
}

std::optional<QString> QuestionLines::imageName(const QString &line)
{
    if (!isImageLine(line))
        return std::nullopt;
    return withoutImageTag(line);
}

// Does not check for an image line itself, so a line without the tag is used whole as the name.
QString QuestionLines::imageFile(const QString &directory, const QString &line)
{
    return FileExistenceCache::containedFile(directory, withoutImageTag(line));
}
