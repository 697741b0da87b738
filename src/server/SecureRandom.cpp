// SPDX-License-Identifier: GPL-3.0-or-later
#include "SecureRandom.h"

#include <openssl/rand.h>

#include <stdexcept>

// Allocates the buffer uninitialised and returns it only after RAND_bytes reports 1; otherwise it
// throws, so unfilled memory is not passed on.
QByteArray SecureRandom::bytes(int count)
{
    QByteArray result(count, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(result.data()), count) != 1)
        throw std::runtime_error("the random source failed");
    return result;
}
