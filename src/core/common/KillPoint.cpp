// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/KillPoint.h"

#include <QByteArray>
#include <QtGlobal>

#include <csignal>

namespace {

// Reads the wanted moment from the environment once, on the first call, then counts the passages
// of that name and raises SIGKILL at the chosen one.
struct Target
{
    QByteArray name;
    int passage = 1;
    int passed = 0;
};

Target &target()
{
    static Target chosen = [] {
        Target t;
        const QByteArray value = qgetenv("QUIZMERE_KILL_AT");
        const qsizetype hash = value.lastIndexOf('#');
        bool ok = false;
        // Without a number after the last '#', the whole value is the name: "a#x" waits for "a#x",
        // while "a#0" waits for the first "a".
        const int passage = hash < 0 ? 1 : value.mid(hash + 1).toInt(&ok);
        t.name = hash < 0 || !ok ? value : value.left(hash);
        t.passage = ok && passage > 0 ? passage : 1;
        return t;
    }();
    return chosen;
}

} // namespace

void KillPoint::reached(const char *name)
{
    Target &chosen = target();
    if (chosen.name.isEmpty() || chosen.name != name)
        return;
    if (++chosen.passed == chosen.passage)
        std::raise(SIGKILL);
}
