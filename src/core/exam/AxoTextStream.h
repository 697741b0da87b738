// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exam/AesEcbCipher.h"

#include <QByteArray>

class QIODevice;

// An AXO text written while its plain text is still being made: each whole group of 48 bytes
// at the front of the text so far (three AES blocks, four Base64 groups) is encrypted, encoded
// and written out at once, and only the rest is kept. The device receives the same text that
// encrypting the whole at once gives. Cipher failures throw CodecError.
class AxoTextStream
{
public:
    AxoTextStream(const AesEcbCipher &cipher, QIODevice &device) : m_cipher(cipher), m_device(device) {}

    // Writes the whole groups at the front of plain and leaves the rest in it. False when the
    // device fails (see its errorString()).
    bool write(QByteArray &plain);
    // Pads the rest and writes it: the text is complete, and plain is empty.
    bool finish(QByteArray &plain);

private:
    bool put(const QByteArray &cipher);

    const AesEcbCipher &m_cipher;
    QIODevice &m_device;
};
