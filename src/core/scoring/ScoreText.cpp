// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/scoring/ScoreText.h"

#include <charconv>
#include <cmath>

QString ScoreText::format(double score)
{
    // Infinity and NaN would otherwise get a ".0" appended.
    if (!std::isfinite(score))
        return QString::number(score);
    // Wide enough for fixed notation, where the largest double takes 309 digits.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, score, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    // 100 is written without a point.
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}
