// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// What a bank may hold: a bank beyond these is refused, not read in part. Real banks stay far
// below them; banks made to exhaust memory or time do not.
namespace BankLimits {
inline constexpr qsizetype inputBytes = 100 * 1024 * 1024;
inline constexpr qsizetype questionTextBytes = 1024 * 1024; // the texts of one question, pictures not counted
inline constexpr qsizetype answersPerQuestion = 1000;
} // namespace BankLimits
