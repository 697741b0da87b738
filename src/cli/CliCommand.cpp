// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliCommand.h"

#include <algorithm>

namespace {

// Keeps the commands in one function-local list that is created on first use, so registrations
// made while other source files initialise their static objects find it ready. Each insertion
// keeps the list sorted by name.
std::vector<CliCommand> &commands()
{
    static std::vector<CliCommand> registered;
    return registered;
}

} // namespace

bool CliCommandRegistry::add(CliCommand command)
{
    auto &list = commands();
    const auto position = std::lower_bound(list.begin(), list.end(), command.name,
                                           [](const CliCommand &c, const QString &n) { return c.name < n; });
    // Inserting can move the elements, so a pointer from find() is valid only until the next
    // add().
    list.insert(position, std::move(command));
    return true;
}

const CliCommand *CliCommandRegistry::find(const QString &name)
{
    for (const CliCommand &command : commands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

const std::vector<CliCommand> &CliCommandRegistry::all()
{
    return commands();
}
