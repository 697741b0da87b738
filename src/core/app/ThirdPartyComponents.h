// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// What the programs bundle or link that others wrote, with its licence: shown by the About
// screen and written out in docs/third-party.md and the package's copyright file.
struct ThirdPartyComponent
{
    QString name;
    QString licence; // an SPDX expression
    QString copyright;
};

class ThirdPartyComponents
{
public:
    ThirdPartyComponents() = delete;

    static const QList<ThirdPartyComponent> &all();
};
