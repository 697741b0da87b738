// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exam/StrictBase64.h"

#include "core/exam/CodecError.h"

#include <array>
#include <type_traits>

namespace {

constexpr qint8 invalid = -1;
constexpr qint8 padding = -2;

constexpr std::array<qint8, 128> makeTable()
{
    std::array<qint8, 128> table{};
    for (auto &entry : table)
        entry = invalid;
    for (int i = 0; i < 26; ++i) {
        table['A' + i] = qint8(i);
        table['a' + i] = qint8(26 + i);
    }
    for (int i = 0; i < 10; ++i)
        table['0' + i] = qint8(52 + i);
    table['+'] = 62;
    table['-'] = 62;
    table['/'] = 63;
    table['_'] = 63;
    table['='] = padding;
    return table;
}

constexpr std::array<qint8, 128> table = makeTable();

// The value of each character already shifted to its place in a group of four; characters
// outside the alphabet (padding included) set the top byte.
constexpr quint32 badGroup = 0xFF000000u;

constexpr std::array<quint32, 256> makeShiftedTable(int shift)
{
    std::array<quint32, 256> shifted{};
    for (int c = 0; c < 256; ++c)
        shifted[c] = c < 128 && table[c] >= 0 ? quint32(table[c]) << shift : badGroup;
    return shifted;
}

constexpr std::array<quint32, 256> shifted0 = makeShiftedTable(18);
constexpr std::array<quint32, 256> shifted1 = makeShiftedTable(12);
constexpr std::array<quint32, 256> shifted2 = makeShiftedTable(6);
constexpr std::array<quint32, 256> shifted3 = makeShiftedTable(0);

[[noreturn]] void fail(const QString &reason)
{
    throw CodecError(CodecError::Level::Base64, reason);
}

QString describe(char16_t c)
{
    if (c == u'\n')
        return QStringLiteral("a line break");
    if (c == u'\r')
        return QStringLiteral("a carriage return");
    if (c == u' ' || c == u'\t')
        return QStringLiteral("white space");
    return QStringLiteral("the character U+%1").arg(QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

} // namespace

QString StrictBase64::encode(const QByteArray &bytes)
{
    return QString::fromLatin1(encodeLatin1(bytes));
}

QByteArray StrictBase64::encodeLatin1(const QByteArray &bytes)
{
    return bytes.toBase64();
}

namespace {

// One decoder for both text forms: UTF-16 code units or Latin-1 bytes; the bytes are appended
// to out.
template<typename Char>
void decodeChars(const Char *chars, qsizetype length, QByteArray &out)
{
    // Find where the padding starts; everything before it must be alphabet characters.
    qsizetype dataLength = length;
    while (dataLength > 0 && chars[dataLength - 1] == Char('='))
        --dataLength;
    const qsizetype padCount = length - dataLength;

    auto valueAt = [&](qsizetype i) -> quint32 {
        const char16_t c = char16_t(std::make_unsigned_t<Char>(chars[i]));
        const qint8 value = c < 128 ? table[c] : invalid;
        if (value < 0) {
            if (value == padding)
                fail(QStringLiteral("padding inside the text at position %1").arg(i));
            fail(QStringLiteral("%1 at position %2").arg(describe(c)).arg(i));
        }
        return quint32(value);
    };

    const qsizetype start = out.size();
    out.resize(start + dataLength * 3 / 4);
    char *dest = out.data() + start;
    // On an error the bytes appended so far go again.
    struct Undo
    {
        QByteArray &out;
        qsizetype size;
        bool done = false;
        ~Undo()
        {
            if (!done)
                out.resize(size);
        }
    } undo{out, start};
    // Whole groups of four characters first; a character outside the alphabet ends this loop.
    const qsizetype whole = dataLength - dataLength % 4;
    qsizetype i = 0;
    for (; i < whole; i += 4) {
        const auto c0 = std::make_unsigned_t<Char>(chars[i]), c1 = std::make_unsigned_t<Char>(chars[i + 1]),
                   c2 = std::make_unsigned_t<Char>(chars[i + 2]), c3 = std::make_unsigned_t<Char>(chars[i + 3]);
        if ((c0 | c1 | c2 | c3) > 0xFF)
            break;
        const quint32 group = shifted0[c0] | shifted1[c1] | shifted2[c2] | shifted3[c3];
        if (group & badGroup)
            break;
        dest[0] = char(group >> 16);
        dest[1] = char(group >> 8);
        dest[2] = char(group);
        dest += 3;
    }
    // The rest, and the exact error if a group above stopped early.
    quint32 accumulator = 0;
    int bits = 0;
    for (; i < dataLength; ++i) {
        accumulator = (accumulator << 6) | valueAt(i);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            *dest++ = char((accumulator >> bits) & 0xFF);
        }
    }
    if (length % 4 != 0)
        fail(QStringLiteral("length %1 is not a multiple of four (missing or wrong padding)").arg(length));
    // With a whole number of groups, up to two "=" always complete the last group exactly.
    if (padCount > 2)
        fail(QStringLiteral("wrong padding"));
    out.resize(dest - out.constData());
    undo.done = true;
}

} // namespace

QByteArray StrictBase64::decode(const QString &text)
{
    QByteArray out;
    decodeChars(reinterpret_cast<const char16_t *>(text.constData()), text.size(), out);
    return out;
}

QByteArray StrictBase64::decode(const QByteArray &latin1)
{
    QByteArray out;
    decodeChars(latin1.constData(), latin1.size(), out);
    return out;
}

void StrictBase64::decodeAppending(QByteArrayView latin1, QByteArray &out)
{
    decodeChars(latin1.constData(), latin1.size(), out);
}
