/*
 * Takes stored texts apart by plain substring matching: cut at the break marker, image lines told
 * by the placeholder, names looked up inside a given directory.
 */
#include "gui/questions/RichTextLines.h"

#include "core/store/FileExistenceCache.h"

namespace {

const QString lineBreak = QStringLiteral("<br/>");
const QString placeholder = QStringLiteral("[HTTPPATH]");
const QString tagOpening = QStringLiteral("<img src=\"[HTTPPATH]");
const QString tagClosing = QStringLiteral("\" />");

} // namespace

QStringList RichTextLines::split(const QString &text)
{
    return text.split(lineBreak);
}

bool RichTextLines::isImageLine(const QString &line)
{
    return line.contains(placeholder);
}

QString RichTextLines::imageName(const QString &line)
{
    QString name = line;
    // The tag must match character for character; one spaced or quoted differently stays in the
    // name.
    name.remove(tagOpening);
    name.remove(tagClosing);
    return name;
}

QString RichTextLines::imageFile(const QString &directory, const QString &line)
{
    return FileExistenceCache::containedFile(directory, imageName(line));
}
