// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exam/CodecError.h"

// Carries a failure of the decoding steps as a level and a reason, and joins both into the what()
// text, such as "cipher: AES failed". Callers can branch on the level, or ask
// isDecryptionFailure() for the coarser split.
CodecError::CodecError(Level level, const QString &reason)
    : std::runtime_error((levelName(level) + QStringLiteral(": ") + reason).toStdString())
    , m_level(level)
    , m_reason(reason)
{
}

bool CodecError::isDecryptionFailure() const
{
    switch (m_level) {
    case Level::NoKey:
    case Level::KeyLength:
    case Level::Base64:
    case Level::Cipher:
    case Level::Padding:
        // These levels mean no plaintext was obtained; the ones below concern text that was
        // already decrypted but could not be read as an exam.
        return true;
    case Level::Json:
    case Level::NotObject:
    case Level::Document:
        return false;
    }
    // Reached only by a value outside the enumerators. Without a default label, a compiler can
    // warn when a new level is not handled.
    return false;
}

QString CodecError::levelName(Level level)
{
    switch (level) {
    case Level::NoKey:
        return QStringLiteral("no key");
    case Level::KeyLength:
        return QStringLiteral("key length");
    case Level::Base64:
        return QStringLiteral("base64");
    case Level::Cipher:
        return QStringLiteral("cipher");
    case Level::Padding:
        return QStringLiteral("padding");
    case Level::Json:
        return QStringLiteral("json");
    case Level::NotObject:
        return QStringLiteral("not an object");
    case Level::Document:
        return QStringLiteral("document");
    }
    return QStringLiteral("unknown");
}
