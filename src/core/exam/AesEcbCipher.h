// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// AES in ECB mode with PKCS#7 padding, joined with the text levels of an AXO text: UTF-8 on the
// plain side and Base64 on the cipher side. Holds only its key; every call is independent, so one
// instance may be used from several threads at once. Failures throw CodecError.
class AesEcbCipher
{
public:
    // keyBytes: 16, 24 or 32 bytes for AES-128, -192 or -256. Any other length is kept, and then
    // every operation fails at level KeyLength.
    explicit AesEcbCipher(QByteArray keyBytes);

    // UTF-8 of text, padded, encrypted, as standard padded Base64.
    QString encrypt(const QString &text) const;
    // Strict Base64 (also "-" and "_"), whole blocks, full padding check, lenient UTF-8.
    QString decrypt(const QString &text) const;

    // decrypt() without the UTF-8 decoding: the plaintext bytes.
    QByteArray decryptToBytes(const QString &text) const;
    // The same for a text held as Latin-1 bytes (see StrictBase64::decode).
    QByteArray decryptToBytes(const QByteArray &latin1) const;

    // The byte levels alone. Encrypts in place when given its own copy with room for the padding.
    QByteArray encryptBytes(QByteArray plain) const;
    // Whole 16-byte blocks encrypted in place, without padding: an exam text written in pieces,
    // each piece but the last; encryptBytes pads the last.
    void encryptBlocks(char *data, qsizetype size) const;
    // Returns the plaintext with the padding removed; decrypts in place when given its own copy.
    QByteArray decryptBytes(QByteArray cipher) const;

    const QByteArray &keyBytes() const { return m_key; }

private:
    QByteArray m_key;
};
