// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What the programs say about themselves: the version that --version prints and the licence,
// whose full text is compiled into the resources.
class ProgramInfo
{
public:
    ProgramInfo() = delete;

    static QString version();
    static QString licenceId(); // "GPL-3.0-or-later"
    // The text of the GNU General Public License, version 3; empty only in a broken build.
    static QString licenceText();
};
