// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The stored form of question and answer texts: lines separated by "<br/>"; a line that holds
// the "[HTTPPATH]" placeholder refers to a picture of the exam's image directory. Other markup
// is not interpreted.
class QuestionLines
{
public:
    QuestionLines() = delete;

    // The lines of a text; an absent or empty text is one empty line.
    static QStringList split(const std::optional<QString> &text);
    static bool isImageLine(const QString &line);
    // What remains of a line without the image tag around the placeholder, the opening
    // `<img src="[HTTPPATH]` and the closing `" />` (text around the tag stays part of it).
    static QString withoutImageTag(const QString &line);
    // The picture name of an image line inside the exam's image directory; none for a text line.
    static std::optional<QString> imageName(const QString &line);
    // The picture file of an image line, found inside `directory`; empty when there is none
    // there (missing, or a name that would lead out of the directory).
    static QString imageFile(const QString &directory, const QString &line);
};
