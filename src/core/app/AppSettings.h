// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The four settings of the program. Each is taken from its environment variable, else from
// the settings file (AppPaths::configFile), else its default.
class AppSettings
{
public:
    QString examKey;
    QString tokenKey;
    QString accountUrl;
    QString imageUrl;

    static AppSettings load();

    // The settings of this process, loaded on first use; reload() reads them again.
    static const AppSettings &current();
    static void reload();

    // One line per bad setting, naming it; never holds a key's value.
    QStringList problems() const;

    // The settings with their variables, file keys and defaults (keys not shown), for --help.
    static QString helpText();

    static const char *const defaultExamKey;
    static const char *const defaultTokenKey;
    static const char *const defaultAccountUrl;
    static const char *const defaultImageUrl;
};
