/*
 * Splits question text at its line-break tags and gets a picture name by removing the image tag's
 * fixed parts, so other text on that line stays in the name.
 */
#include "core/pictures/QuestionLines.h"

QStringList QuestionLines::split(const std::optional<QString> &html)
{
    return html.value_or(QString()).split(QStringLiteral("<br/>"));
}

std::optional<QString> QuestionLines::imageName(const QString &line)
{
    if (!line.contains(QStringLiteral("[HTTPPATH]")))
        return std::nullopt;
    QString name = line;
    name.remove(QStringLiteral("<img src=\"[HTTPPATH]"));
    name.remove(QStringLiteral("\" />"));
    return name;
}
