// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/Exam.h"

#include <QString>

// The questions a prepared run is limited to (a retry of the wrong answers, or the questions
// missed most), with where they came from and the order the setup screen offers first.
struct PartialRun
{
    Exam exam;
    QString origin; // stored as the run settings' origin
    bool isRandom = false;
};
