// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where the user guide of this build can be read: installed beside the programs
// (<prefix>/share/doc/quizmere/user-guide.md), else in the sources the build came from.
class UserGuide
{
public:
    UserGuide() = delete;

    // The guide beside the running program, else in the sources; empty when neither holds it.
    static QString path();
    // The same for a program in `programDirectory` built from the guide `sourceGuide`.
    static QString pathFrom(const QString &programDirectory, const QString &sourceGuide);
    // The line that ends the programs' --help text.
    static QString helpLine();
};
