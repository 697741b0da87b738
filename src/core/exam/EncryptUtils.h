// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/AesEcbCipher.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The process-wide current AES key. A caller sets the key it needs with initAes immediately
// before each use. Used on the UI thread only; a worker gets its own copy of the cipher through
// currentCipher(), taken on the UI thread.
class EncryptUtils
{
public:
    EncryptUtils() = delete;

    // Accepts a key text of 16, 24 or 32 characters: its UTF-8 bytes become the current key.
    // Any other length changes nothing. A key whose UTF-8 form has another byte length is
    // accepted, and every operation then fails (CodecError level KeyLength).
    static void initAes(const QString &key);
    // Throw CodecError; level NoKey before any key has been accepted.
    static QString encryptAes(const QString &text);
    static QString decryptAes(const QString &text);

    // The current key bytes, absent before the first accepted initAes.
    static std::optional<QByteArray> currentKey();
    // A copy of the current cipher for use elsewhere; throws CodecError (NoKey) without a key.
    static AesEcbCipher currentCipher();

    // Forgets the current key (a fresh process); for tests.
    static void reset();

private:
    static std::optional<AesEcbCipher> _encryptAes;
};
