// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exam/EncryptUtils.h"

#include "core/exam/CodecError.h"

// Keeps one optional cipher for the whole process: initAes replaces it, encryptAes and decryptAes
// each work on a copy of it, and reset empties it.
std::optional<AesEcbCipher> EncryptUtils::_encryptAes;

void EncryptUtils::initAes(const QString &key)
{
    const qsizetype length = key.size();
    // size() counts UTF-16 units, not bytes: 15 ASCII letters and one é pass as 16 but become 17
    // bytes.
    if (length != 16 && length != 24 && length != 32)
        return;
    _encryptAes.emplace(key.toUtf8());
}

QString EncryptUtils::encryptAes(const QString &text)
{
    return currentCipher().encrypt(text);
}

QString EncryptUtils::decryptAes(const QString &text)
{
    return currentCipher().decrypt(text);
}

std::optional<QByteArray> EncryptUtils::currentKey()
{
    if (!_encryptAes)
        return std::nullopt;
    return _encryptAes->keyBytes();
}

AesEcbCipher EncryptUtils::currentCipher()
{
    if (!_encryptAes)
        throw CodecError(CodecError::Level::NoKey, QStringLiteral("no AES key has been set"));
    return *_encryptAes;
}

void EncryptUtils::reset()
{
    _encryptAes.reset();
}
