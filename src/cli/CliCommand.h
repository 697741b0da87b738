// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// One command of quizmere-cli. Each command's source file registers itself:
//   static const bool registered = CliCommandRegistry::add({...});
struct CliCommand
{
    QString name;
    QString summary; // one line, for the command list
    QString help;    // the command's --help: usage, options and an example
    // Gets the arguments after the command name; returns the process exit code.
    std::function<int(const QStringList &arguments)> run;
    // Paints text and pictures (fonts need a GUI application, offscreen is enough).
    bool paints = false;
};

class CliCommandRegistry
{
public:
    static bool add(CliCommand command);
    static const CliCommand *find(const QString &name);
    static const std::vector<CliCommand> &all();
};
