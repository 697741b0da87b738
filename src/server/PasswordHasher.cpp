// SPDX-License-Identifier: GPL-3.0-or-later
#include "PasswordHasher.h"

#include "SecureRandom.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <QStringList>

#include <stdexcept>

namespace {

constexpr int saltBytes = 16;
// verify() demands exactly this length, so changing it makes every hash stored with the old length
// fail.
constexpr int hashBytes = 32;
// Upper bounds for stored parameters (at most 128 MiB and a few seconds per check), so a damaged
// or hostile row cannot make one check take gigabytes or minutes.
constexpr int maxLog2N = 17;
// N, r and p are bounded separately because memory grows with N times r, and time with all three.
constexpr int maxR = 8;
constexpr int maxP = 2;

bool derive(const QByteArray &password, const QByteArray &salt, const PasswordHasher::Cost &cost, QByteArray &out)
{
    // The shift needs log2N within 0 to 63; verify() checks its range first. With log2N 14 and r
    // 8, N is 16384, scrypt needs about 16 MiB and the limit below comes to 33 MiB.
    const uint64_t n = uint64_t(1) << cost.log2N;
    // scrypt needs about 128 * r * N bytes; leave room above that.
    const uint64_t maxMemory = 256 * uint64_t(cost.r) * n + (1 << 20);
    // Sized before the call, because OpenSSL writes straight into this buffer.
    out.resize(hashBytes);
    return EVP_PBE_scrypt(password.constData(), size_t(password.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()), size_t(salt.size()), n,
                          uint64_t(cost.r), uint64_t(cost.p), maxMemory,
                          reinterpret_cast<unsigned char *>(out.data()), size_t(out.size()))
        == 1;
}

} // namespace

PasswordHasher::PasswordHasher(Cost cost)
    : m_cost(cost)
{
}

QString PasswordHasher::hash(const QString &password) const
{
    // A new salt for each call, so hashing one password twice gives two different texts; compare
    // through verify(), not by text.
    const QByteArray salt = SecureRandom::bytes(saltBytes);
    QByteArray derived;
    if (!derive(password.toUtf8(), salt, m_cost, derived))
        throw std::runtime_error("scrypt failed");
    return QStringLiteral("scrypt$%1$%2$%3$%4$%5")
        .arg(m_cost.log2N)
        .arg(m_cost.r)
        .arg(m_cost.p)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(derived.toBase64()));
}

bool PasswordHasher::verify(const QString &password, const QString &stored) const
{
    // Base64 never contains '$', so a well-formed text splits into exactly six parts.
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 6 || parts[0] != QLatin1String("scrypt"))
        return false;
    Cost cost;
    bool okN = false, okR = false, okP = false;
    // The cost comes from the stored text and m_cost is not used, so hashes made with another cost
    // still verify.
    cost.log2N = parts[1].toInt(&okN);
    cost.r = parts[2].toInt(&okR);
    cost.p = parts[3].toInt(&okP);
    if (!okN || !okR || !okP || cost.log2N < 1 || cost.log2N > maxLog2N || cost.r < 1 || cost.r > maxR
        || cost.p < 1 || cost.p > maxP)
        return false;
    // Aborting on errors refuses a damaged text; the default decoding would skip the bad
    // characters and carry on with other bytes.
    const auto salt = QByteArray::fromBase64Encoding(parts[4].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto expected = QByteArray::fromBase64Encoding(parts[5].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // The length check must come before CRYPTO_memcmp, which reads hashBytes bytes from both
    // buffers.
    if (!salt || !expected || expected.decoded.size() != hashBytes)
        return false;
    QByteArray derived;
    // A failure in OpenSSL counts as a mismatch here, whereas hash() throws.
    if (!derive(password.toUtf8(), salt.decoded, cost, derived))
        return false;
    return CRYPTO_memcmp(derived.constData(), expected.decoded.constData(), size_t(hashBytes)) == 0;
}
