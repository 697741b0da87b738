// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Bytes from the operating system's cryptographic random source (OpenSSL RAND_bytes).
class SecureRandom
{
public:
    SecureRandom() = delete;

    // Throws std::runtime_error when the source fails; never returns weak bytes.
    static QByteArray bytes(int count);
};
