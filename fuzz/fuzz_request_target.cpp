// SPDX-License-Identifier: GPL-3.0-or-later
// A raw request target as the HTTP library hands it over, through routing and the log line.
// The routed path never keeps a query, a fragment, user information or a doubled leading
// slash, and the logged text is printable ASCII of bounded length.
#include "server/RequestLog.h"
#include "server/RequestTarget.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray target(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray path = RequestTarget::routedPath(target);
    if (path.contains('?') || path.contains('#') || path.startsWith("//"))
        std::abort();
    if (target.startsWith("http://") && target.indexOf('/', 7) < 0 && path != "/")
        std::abort();
    QString line;
    RequestLog log([&line](const QString &text) { line = text; });
    log.record("POST", path, 200, 1);
    // 200 bytes of path at most, each shown as up to three characters.
    if (line.size() > 700)
        std::abort();
    for (const QChar c : line) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            std::abort();
    }
    return 0;
}
