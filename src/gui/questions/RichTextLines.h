#pragma once

#include <QString>
#include <QStringList>

// The stored form of question and answer texts: lines separated by "<br/>"; a line that holds
// the "[HTTPPATH]" placeholder refers to an image of the run's image directory. Other markup
// is not interpreted.
class RichTextLines
{
public:
    RichTextLines() = delete;

    // The lines of a text; an empty text is one empty line.
    static QStringList split(const QString &text);
    static bool isImageLine(const QString &line);
    // What remains of an image line without the image tag around the placeholder: the image's
    // name inside the run's image directory (text around the tag stays part of it).
    static QString imageName(const QString &line);
    // The image file of an image line, found inside `directory`; empty when there is none
    // there (missing, or a name that would lead out of the directory).
    static QString imageFile(const QString &directory, const QString &line);
};
