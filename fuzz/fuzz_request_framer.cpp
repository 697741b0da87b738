// The server's request framing fed a byte stream in pieces. The first byte sets the piece
// length, so requests split across reads are tried too. A refusal comes at most once.
#include "server/RequestFramer.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype piece = data[0] % 64 + 1;
    const QByteArray stream(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    RequestFramer framer(RequestFramer::Limits{1024, 4096});
    int refusals = 0;
    for (qsizetype at = 0; at < stream.size(); at += piece) {
        if (framer.feed(stream.mid(at, piece)))
            ++refusals;
        while (framer.takeTarget()) {
        }
    }
    if (refusals > 1 || (refusals == 1) != framer.refused())
        std::abort();
    return 0;
}
