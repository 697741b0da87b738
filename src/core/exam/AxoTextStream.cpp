// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exam/AxoTextStream.h"

#include "core/exam/StrictBase64.h"

#include <QIODevice>

namespace {

constexpr qsizetype groupBytes = 48; // whole AES blocks of 16 bytes and whole Base64 groups of 3

} // namespace

bool AxoTextStream::write(QByteArray &plain)
{
    // With 100 bytes in plain, whole is 96 and 4 bytes stay for the next call.
    const qsizetype whole = plain.size() - plain.size() % groupBytes;
    if (whole == 0)
        return true;
    m_cipher.encryptBlocks(plain.data(), whole);
    const bool written = put(QByteArray::fromRawData(plain.constData(), whole));
    // Only now, because the raw view given to put() shares plain's buffer.
    plain.remove(0, whole);
    return written;
}

bool AxoTextStream::finish(QByteArray &plain)
{
    // plain is emptied before the encryption, so it is empty even when that throws.
    const QByteArray last = m_cipher.encryptBytes(std::exchange(plain, QByteArray()));
    return put(last);
}

bool AxoTextStream::put(const QByteArray &cipher)
{
    const QByteArray text = StrictBase64::encodeLatin1(cipher);
    // A short write counts as failure too.
    return m_device.write(text) == text.size();
}
