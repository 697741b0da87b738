// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <stdexcept>

// A failure while turning an AXO text into an exam document or back. The level tells where it
// failed, from the outside in, so callers can map it to their own error codes:
//   NoKey, KeyLength, Base64, Cipher, Padding  -> the text could not be decrypted
//   Json, NotObject                            -> the decrypted text is not a JSON object
//   Document                                   -> the object does not make an Exam
// (record reading itself throws JsonReadError; AxoHandle turns that into level Document).
class CodecError : public std::runtime_error
{
public:
    enum class Level {
        NoKey,     // no key has been accepted yet
        KeyLength, // the key's UTF-8 form is not 16, 24 or 32 bytes long
        Base64,    // not strict Base64 on one line with correct padding
        Cipher,    // not a whole number of AES blocks, or the cipher itself failed
        Padding,   // the PKCS#7 padding check failed (the usual result of a wrong key)
        Json,      // the decrypted text is not JSON
        NotObject, // the JSON value is not an object
        Document,  // a field of the document has the wrong type
    };

    CodecError(Level level, const QString &reason);

    Level level() const { return m_level; }
    QString reason() const { return m_reason; }

    // True for the levels at which decryption failed (before any JSON was seen).
    bool isDecryptionFailure() const;
    // A short lower-case name of the level, such as "base64" or "padding".
    static QString levelName(Level level);

private:
    Level m_level;
    QString m_reason;
};
