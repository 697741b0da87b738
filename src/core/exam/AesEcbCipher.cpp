// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exam/AesEcbCipher.h"

#include "core/exam/CodecError.h"
#include "core/exam/CryptoLibrary.h"
#include "core/exam/StrictBase64.h"

#include <memory>

namespace {

// Encrypts and decrypts byte arrays in place through OpenSSL's EVP functions, with Base64 and
// UTF-8 handled at the outer methods. Each operation makes its own context from the key, runs
// whole blocks through it and lets the context free itself, so calls share no cipher state.
// Padding is done here and not by the library, which keeps a padding failure apart from other
// cipher errors.
constexpr int blockSize = 16;

// Throws when the library did not load completely, so code past this call may use its function
// pointers. The context deleter and runBlocks skip the check because a context can exist only
// after it has passed.
const CryptoLibrary &crypto()
{
    const CryptoLibrary &library = CryptoLibrary::instance();
    if (!library.isLoaded())
        throw CodecError(CodecError::Level::Cipher, library.error());
    return library;
}

struct ContextDeleter
{
    void operator()(EVP_CIPHER_CTX *context) const { CryptoLibrary::instance().cipher_ctx_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

// The length is judged before the library is needed, so a key of the wrong size is reported as
// such even where the library cannot be loaded.
const EVP_CIPHER *cipherFor(const QByteArray &key)
{
    switch (key.size()) {
    case 16:
        return crypto().aes_128_ecb();
    case 24:
        return crypto().aes_192_ecb();
    case 32:
        return crypto().aes_256_ecb();
    default:
        throw CodecError(CodecError::Level::KeyLength,
                         QStringLiteral("the key is %1 bytes long in UTF-8, not 16, 24 or 32").arg(key.size()));
    }
}

Context newContext(const QByteArray &key, bool encrypting)
{
    const EVP_CIPHER *cipher = cipherFor(key);
    const CryptoLibrary &library = crypto();
    Context context(library.cipher_ctx_new());
    if (!context
        || library.cipher_init_ex(context.get(), cipher, nullptr, reinterpret_cast<const unsigned char *>(key.constData()),
                                  nullptr, encrypting ? 1 : 0) != 1)
        throw CodecError(CodecError::Level::Cipher, QStringLiteral("the AES cipher could not be set up"));
    // Padding is added here on encryption and checked by hand on decryption.
    library.cipher_ctx_set_padding(context.get(), 0);
    return context;
}

// Runs whole blocks through the context in place; size is a multiple of the block size.
// (ECB takes each block alone, so the output may overwrite its input.)
void runBlocks(EVP_CIPHER_CTX *context, char *data, qsizetype size)
{
    const CryptoLibrary &library = CryptoLibrary::instance();
    auto *bytes = reinterpret_cast<unsigned char *>(data);
    qsizetype done = 0;
    // EVP_CipherUpdate takes an int length; feed very large inputs in pieces.
    constexpr qsizetype chunk = qsizetype(1) << 30;
    while (done < size) {
        const int piece = int(std::min(chunk, size - done));
        int written = 0;
        // With padding off and whole blocks going in, a call must give out as many bytes as it
        // took. The piece limit of 2^30 is a multiple of 16, so no block is split between pieces.
        if (library.cipher_update(context, bytes + done, &written, bytes + done, piece) != 1 || written != piece)
            throw CodecError(CodecError::Level::Cipher, QStringLiteral("AES failed"));
        done += piece;
    }
    int finalLength = 0;
    if (library.cipher_final_ex(context, bytes + done, &finalLength) != 1 || finalLength != 0)
        throw CodecError(CodecError::Level::Cipher, QStringLiteral("AES failed"));
}

} // namespace

AesEcbCipher::AesEcbCipher(QByteArray keyBytes)
    : m_key(std::move(keyBytes))
{
}

QByteArray AesEcbCipher::encryptBytes(QByteArray plain) const
{
    Context context = newContext(m_key, true);
    // Ranges from 1 to 16: 20 bytes get 12 more, while 32 bytes, or none, get a full block of 16.
    // Decryption can therefore expect padding on every text.
    const int padLength = blockSize - int(plain.size() % blockSize);
    // A shared array or one without enough room is copied once into a buffer that already has
    // space for the padding, so the append below does not move the bytes again.
    if (!plain.isDetached() || plain.capacity() - plain.size() < padLength) {
        QByteArray padded;
        padded.reserve(plain.size() + padLength);
        padded.append(plain);
        plain = std::move(padded);
    }
    plain.append(padLength, char(padLength));
    runBlocks(context.get(), plain.data(), plain.size());
    return plain;
}

void AesEcbCipher::encryptBlocks(char *data, qsizetype size) const
{
    if (size % blockSize != 0)
        throw CodecError(CodecError::Level::Cipher, QStringLiteral("%1 bytes are not whole 16-byte blocks").arg(size));
    // ECB carries nothing from block to block, so a fresh context for each piece gives the same
    // bytes as one run over the whole text.
    Context context = newContext(m_key, true);
    runBlocks(context.get(), data, size);
}

QByteArray AesEcbCipher::decryptBytes(QByteArray cipher) const
{
    Context context = newContext(m_key, false);
    if (cipher.isEmpty())
        throw CodecError(CodecError::Level::Cipher, QStringLiteral("the ciphertext is empty"));
    if (cipher.size() % blockSize != 0)
        throw CodecError(CodecError::Level::Cipher,
                         QStringLiteral("the ciphertext is %1 bytes long, not a whole number of 16-byte blocks")
                             .arg(cipher.size()));
    QByteArray plain = std::move(cipher);
    runBlocks(context.get(), plain.data(), plain.size());
    // The last byte tells the padding length; it exists because empty input was refused above. A
    // text ending in 3, 3, 3 loses three bytes, while one ending in 2, 3 fails the loop. The range
    // check comes first and keeps the loop within the last block.
    const int padLength = static_cast<unsigned char>(plain.back());
    bool padOk = padLength >= 1 && padLength <= blockSize;
    for (int i = 1; padOk && i <= padLength; ++i)
        padOk = static_cast<unsigned char>(plain.at(plain.size() - i)) == padLength;
    if (!padOk)
        throw CodecError(CodecError::Level::Padding,
                         QStringLiteral("the padding check failed (wrong key or damaged text)"));
    plain.chop(padLength);
    return plain;
}

QString AesEcbCipher::encrypt(const QString &text) const
{
    return StrictBase64::encode(encryptBytes(text.toUtf8()));
}

QByteArray AesEcbCipher::decryptToBytes(const QString &text) const
{
    // Check the key first, so a bad key is reported as such whatever the text.
    cipherFor(m_key);
    return decryptBytes(StrictBase64::decode(text));
}

QByteArray AesEcbCipher::decryptToBytes(const QByteArray &latin1) const
{
    cipherFor(m_key);
    return decryptBytes(StrictBase64::decode(latin1));
}

QString AesEcbCipher::decrypt(const QString &text) const
{
    return QString::fromUtf8(decryptToBytes(text));
}
