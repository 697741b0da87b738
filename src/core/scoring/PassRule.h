// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// When a score (a percentage) passes; the theme gives a pass and a fail their colours (the
// roles Pass and Danger).
//
// The score report passes a score of 80 or more. The lists of runs (the history tabs and
// screen) colour a score green only above 80: the product defines the lists that way, so a run of
// exactly 80 % is "passed" on its report and red in the lists.
class PassRule
{
public:
    PassRule() = delete;

    static constexpr double passMark = 80.0;

    // The score report's verdict.
    static constexpr bool reportPasses(double score) { return score >= passMark; }
    // The lists' colour of a finished run.
    static constexpr bool listPasses(double score) { return score > passMark; }
};
