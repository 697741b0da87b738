#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The lines of a question or answer text: separated by "<br/>", a line with "[HTTPPATH]" naming
// a picture of the exam's image directory.
class QuestionLines
{
public:
    QuestionLines() = delete;

    // An absent or empty text is one empty line.
    static QStringList split(const std::optional<QString> &html);
    // The picture name of an image line: the line without the opening `<img src="[HTTPPATH]`
    // and the closing `" />`. None for a text line.
    static std::optional<QString> imageName(const QString &line);
};
