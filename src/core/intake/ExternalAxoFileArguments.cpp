// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/intake/ExternalAxoFileArguments.h"

// Picks arguments by their ending alone: no file is looked up, so a path that does not exist
// passes through too.
QStringList ExternalAxoFileArguments::axoPathsFrom(const QStringList &arguments)
{
    QStringList paths;
    for (const QString &argument : arguments) {
        const QString trimmed = argument.trimmed();
        if (trimmed.toLower().endsWith(QLatin1String(".axo")))
            paths.append(trimmed);
    }
    return paths;
}
