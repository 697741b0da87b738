// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/ProgramInfo.h"

#include <QFile>

// Supplies fixed texts: the version and licence id are compiled in as literals, and the licence
// text is read from a Qt resource.
QString ProgramInfo::version()
{
    return QStringLiteral(QUIZMERE_VERSION);
}

QString ProgramInfo::licenceId()
{
    return QStringLiteral("GPL-3.0-or-later");
}

QString ProgramInfo::licenceText()
{
    QFile file(QStringLiteral(":/licence/LICENSE"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}
