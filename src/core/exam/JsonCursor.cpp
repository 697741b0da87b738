// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exam/JsonCursor.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using Json = nlohmann::ordered_json;

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Picks the shortest UTF-8 form by range and spreads the bits over six-bit continuation bytes:
// U+00E9 becomes 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9. string() has already joined surrogate
// pairs and rejected lone halves, so none reaches the three-byte branch.
void appendUtf8(std::string &out, char32_t code)
{
    if (code < 0x80) {
        out.push_back(char(code));
    } else if (code < 0x800) {
        out.push_back(char(0xC0 | (code >> 6)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(char(0xE0 | (code >> 12)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (code >> 18)));
        out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    }
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

// The cursor keeps only pointers, so the text must outlive it and any view it returns into that
// text. Reads move m_p forward and never back. Nested objects and arrays count against maxDepth,
// which also bounds the recursion of value() and skipValue().
JsonCursor::JsonCursor(const char *begin, const char *end, int maxDepth)
    : m_p(begin)
    , m_end(end)
    , m_maxDepth(maxDepth)
{
}

const char *JsonCursor::scanPlain(const char *p) const
{
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i controlMax = _mm_set1_epi8(0x1F);
    // A full 16 bytes must remain, so the load never reads past m_end; the loop below handles a
    // shorter tail.
    while (m_end - p >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        // max(byte, 0x1F) == 0x1F exactly for the control characters (unsigned compare).
        const __m128i stop = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, backslash)),
                                          _mm_cmpeq_epi8(_mm_max_epu8(chunk, controlMax), controlMax));
        const int mask = _mm_movemask_epi8(stop);
        // Bit i of the mask stands for byte i, so the count of trailing zeros is the offset of the
        // first stopping byte. The builtin is undefined for 0, hence the test.
        if (mask != 0)
            return p + __builtin_ctz(unsigned(mask));
        p += 16;
    }
#endif
    while (p < m_end) {
        // Compared as unsigned: with a signed char, UTF-8 bytes from 0x80 up would be negative and
        // pass for control characters.
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\' || c < 0x20)
            return p;
        ++p;
    }
    return p;
}

std::string_view JsonCursor::string(std::string &buffer)
{
    // At the opening quote.
    const char *start = ++m_p;
    const char *p = scanPlain(start);
    if (p < m_end && *p == '"') {
        m_p = p + 1;
        return std::string_view(start, size_t(p - start));
    }
    buffer.assign(start, p);
    for (;;) {
        // The scan stops only at a quote, a backslash, a control character or the end. The last
        // two mean an invalid or unclosed string, so past this check and the next *p must be a
        // backslash.
        if (p >= m_end || static_cast<unsigned char>(*p) < 0x20)
            reject();
        if (*p == '"')
            break;
        // A backslash.
        if (m_end - p < 2)
            reject();
        const char kind = p[1];
        p += 2;
        switch (kind) {
        case '"':
        case '\\':
        case '/':
            buffer.push_back(kind);
            break;
        case 'b':
            buffer.push_back('\b');
            break;
        case 'f':
            buffer.push_back('\f');
            break;
        case 'n':
            buffer.push_back('\n');
            break;
        case 'r':
            buffer.push_back('\r');
            break;
        case 't':
            buffer.push_back('\t');
            break;
        case 'u': {
            // Reads four hex digits at p and steps over them; it serves both halves of a surrogate
            // pair.
            auto hex4 = [&]() -> char32_t {
                if (m_end - p < 4)
                    reject();
                char32_t value = 0;
                for (int i = 0; i < 4; ++i) {
                    const int digit = hexDigit(p[i]);
                    if (digit < 0)
                        reject();
                    value = (value << 4) | char32_t(digit);
                }
                p += 4;
                return value;
            };
            char32_t code = hex4();
            if (code >= 0xDC00 && code <= 0xDFFF)
                reject(); // a low surrogate must follow a high one
            if (code >= 0xD800 && code <= 0xDBFF) {
                if (m_end - p < 2 || p[0] != '\\' || p[1] != 'u')
                    reject();
                p += 2;
                const char32_t low = hex4();
                if (low < 0xDC00 || low > 0xDFFF)
                    reject();
                // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 +
                // 0x200 = 0x1F600.
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            }
            appendUtf8(buffer, code);
            break;
        }
        default:
            reject();
        }
        const char *plainEnd = scanPlain(p);
        buffer.append(p, plainEnd);
        p = plainEnd;
    }
    m_p = p + 1;
    return buffer;
}

// Leaves the cursor in place on a mismatch. What follows the word is not looked at: in nullx the x
// stays for the next read to refuse.
bool JsonCursor::literal(std::string_view word)
{
    if (size_t(m_end - m_p) < word.size() || std::memcmp(m_p, word.data(), word.size()) != 0)
        return false;
    m_p += word.size();
    return true;
}

bool JsonCursor::takeNull()
{
    return peek() == 'n' && literal("null");
}

// With decoding off the string is still read in full, so bad escapes are rejected and the cursor
// moves on; only the QString conversion is saved.
QString JsonCursor::text()
{
    const std::string_view decoded = utf8Text();
    if (!m_decodeTexts)
        return QString();
    return QString::fromUtf8(decoded.data(), qsizetype(decoded.size()));
}

// A string with escapes lives in m_textBuffer, which value() and skipValue() also overwrite when
// they meet a string.
std::string_view JsonCursor::utf8Text()
{
    if (peek() != '"')
        reject();
    return string(m_textBuffer);
}

// Goes by the written form, not the numeric value: 7 passes, while 7.0 and 1e3 are reals and are
// rejected. So is 9223372036854775808, one above the qint64 maximum.
qint64 JsonCursor::integer()
{
    const Number value = number();
    if (value.kind == Number::Kind::Signed)
        return value.signedValue;
    if (value.kind == Number::Kind::Unsigned && value.unsignedValue <= quint64(std::numeric_limits<qint64>::max()))
        return qint64(value.unsignedValue);
    reject();
}

bool JsonCursor::boolean()
{
    const char c = peek();
    if (c == 't' && literal("true"))
        return true;
    if (c == 'f' && literal("false"))
        return false;
    reject();
}

// Checks the JSON grammar by hand before converting, because std::from_chars alone would also take
// forms such as .5 or inf.
JsonCursor::Number JsonCursor::number()
{
    peek();
    const char *start = m_p;
    const char *p = m_p;
    const bool negative = p < m_end && *p == '-';
    if (negative)
        ++p;
    if (p >= m_end || !isDigit(*p))
        reject();
    const char *digits = p;
    // A leading zero stands alone: 01 reads as 0 and leaves the 1 at the cursor, where a separator
    // or the end should be.
    if (*p == '0') {
        ++p;
    } else {
        while (p < m_end && isDigit(*p))
            ++p;
    }
    const char *digitsEnd = p;
    bool integral = true;
    if (p < m_end && *p == '.') {
        ++p;
        if (p >= m_end || !isDigit(*p))
            reject();
        while (p < m_end && isDigit(*p))
            ++p;
        integral = false;
    }
    if (p < m_end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < m_end && (*p == '+' || *p == '-'))
            ++p;
        if (p >= m_end || !isDigit(*p))
            reject();
        while (p < m_end && isDigit(*p))
            ++p;
        integral = false;
    }
    m_p = p;

    Number number{Number::Kind::Real};
    // Only the digits are converted, without the sign, since from_chars takes no minus for an
    // unsigned type. 18446744073709551615 still fits; one more reports an error and falls through
    // to the real conversion.
    if (integral) {
        quint64 magnitude = 0;
        const auto [end, error] = std::from_chars(digits, digitsEnd, magnitude);
        if (error == std::errc() && end == digitsEnd) {
            if (!negative) {
                number.kind = Number::Kind::Unsigned;
                number.unsignedValue = magnitude;
                return number;
            }
            if (magnitude <= quint64(1) << 63) {
                number.kind = Number::Kind::Signed;
                // A magnitude of 2^63 is valid only as the minimum and cannot be negated as a
                // qint64, so it is given directly.
                number.signedValue = magnitude == quint64(1) << 63 ? std::numeric_limits<qint64>::min() : -qint64(magnitude);
                return number;
            }
        }
        // Beyond 64 bits the parser falls back to a real.
    }
    // Starts at the sign, unlike the integer conversion, so the real comes out negative by itself.
    const auto [end, error] = std::from_chars(start, p, number.realValue);
    // Out of range either way (overflow is a parse error, underflow is left to the full parser).
    if (error != std::errc() || end != p || !std::isfinite(number.realValue))
        reject();
    return number;
}

Json JsonCursor::value()
{
    switch (peek()) {
    case '{': {
        Json object = Json::object();
        // key may point into m_keyBuffer, which a nested object's keys overwrite; it is copied
        // into the object before value() recurses.
        forEachMember([&](std::string_view key) {
            // As the parser does: a repeated key keeps its first place and takes the last value.
            Json &slot = object[std::string(key)];
            slot = value();
        });
        return object;
    }
    case '[': {
        Json array = Json::array();
        forEachEntry([&] { array.push_back(value()); });
        return array;
    }
    case '"': {
        // Copied at once, because the view may point into m_textBuffer, which the next string
        // reuses.
        const std::string_view decoded = string(m_textBuffer);
        return Json(std::string(decoded));
    }
    case 't':
    case 'f':
        return Json(boolean());
    case 'n':
        if (!takeNull())
            reject();
        return Json(nullptr);
    // Any other character lands here, including the 0 that peek() gives at the end; number()
    // rejects what does not start with a minus or a digit.
    default: {
        const Number n = number();
        switch (n.kind) {
        case Number::Kind::Signed:
            return Json(n.signedValue);
        case Number::Kind::Unsigned:
            return Json(n.unsignedValue);
        case Number::Kind::Real:
            return Json(n.realValue);
        }
        reject();
    }
    }
}

// Walks the value with the same readers as value() but builds no tree, so a syntax error or too
// deep nesting inside a skipped value is still rejected.
void JsonCursor::skipValue()
{
    switch (peek()) {
    case '{':
        forEachMember([&](std::string_view) { skipValue(); });
        return;
    case '[':
        forEachEntry([&] { skipValue(); });
        return;
    case '"':
        string(m_textBuffer);
        return;
    case 't':
    case 'f':
        boolean();
        return;
    case 'n':
        if (!takeNull())
            reject();
        return;
    default:
        number();
        return;
    }
}
