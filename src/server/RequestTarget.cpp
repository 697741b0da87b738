// SPDX-License-Identifier: GPL-3.0-or-later
#include "RequestTarget.h"

namespace {

// Reduces a request target to its path by cuts that depend on their order: query and fragment go
// first, so a slash or "//" inside them is not taken for part of the path or host.
bool startsWithScheme(const QByteArray &target)
{
    return target.startsWith("http://") || target.startsWith("https://");
}

} // namespace

QByteArray RequestTarget::routedPath(const QByteArray &target)
{
    QByteArray path = target;
    for (const char stop : {'?', '#'}) {
        const qsizetype at = path.indexOf(stop);
        if (at >= 0)
            path.truncate(at);
    }
    if (startsWithScheme(path)) {
        // scheme://[user:password@]host[:port]/path: everything before the path goes.
        const qsizetype authority = path.indexOf("//") + 2;
        const qsizetype slash = path.indexOf('/', authority);
        path = slash >= 0 ? path.mid(slash) : QByteArrayLiteral("/");
    }
    qsizetype slashes = 0;
    while (slashes < path.size() && path[slashes] == '/')
        ++slashes;
    // Keeps the last slash of the run: "///login" has 3, so mid(2) gives "/login".
    return slashes > 1 ? path.mid(slashes - 1) : path;
}
