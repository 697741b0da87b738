// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// The exam files named on a command line.
class ExternalAxoFileArguments
{
public:
    ExternalAxoFileArguments() = delete;

    // Each argument whose text, trimmed and in lower case, ends with ".axo", trimmed, in order.
    static QStringList axoPathsFrom(const QStringList &arguments);
};
