// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Plain text to standard output and standard error, in UTF-8.
class CliOutput
{
public:
    static void out(const QString &text);
    static void err(const QString &text);
    static bool isTerminal(); // standard output is a terminal
};
