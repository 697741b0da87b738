// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where the program keeps its files. Everything lies below the application-support
// directory, which QUIZMERE_DATA_DIR overrides (portable installs, tests).
class AppPaths
{
public:
    static QString applicationSupportDirectory();
    static QString preferencesFile();
    // The settings file: QUIZMERE_CONFIG, else quizmere.conf in the per-user config location.
    static QString configFile();
};
