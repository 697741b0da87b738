// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The written form of a score percentage: the shortest decimal text that reads back as the same
// double, with at least one decimal (100.0, 66.67, 82.5, 0.0).
class ScoreText
{
public:
    ScoreText() = delete;

    static QString format(double score);
};
