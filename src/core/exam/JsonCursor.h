// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// A forward-only reader of JSON text that is already known to be well-formed UTF-8. It accepts
// only what the nlohmann parser accepts and reads values as that parser does; whatever it does
// not take (a syntax error, a number out of range, nesting deeper than the limit, a byte order
// mark) throws Rejected, so the caller can hand the text to the full parser for its verdict.
class JsonCursor
{
public:
    struct Rejected
    {
    };

    // A number as the nlohmann parser keeps it: negative integers signed, other integers
    // unsigned, anything with a fraction or exponent (or beyond 64 bits) as a real.
    struct Number
    {
        enum class Kind { Signed, Unsigned, Real } kind;
        qint64 signedValue = 0;
        quint64 unsignedValue = 0;
        double realValue = 0;
    };

    JsonCursor(const char *begin, const char *end, int maxDepth);

    [[noreturn]] static void reject() { throw Rejected(); }

    // The next character after white space; 0 at the end.
    char peek()
    {
        skipWhitespace();
        return m_p < m_end ? *m_p : 0;
    }
    bool atEnd()
    {
        skipWhitespace();
        return m_p == m_end;
    }
    // The next character must be c; it is consumed.
    void expect(char c)
    {
        if (peek() != c)
            reject();
        ++m_p;
    }

    // Calls onMember(key) for each member of the object at the cursor; onMember must read or
    // skip the value. Keys are passed decoded, valid only during the call.
    template<typename OnMember>
    void forEachMember(OnMember &&onMember)
    {
        expect('{');
        enter();
        if (peek() == '}') {
            ++m_p;
            leave();
            return;
        }
        for (;;) {
            if (peek() != '"')
                reject();
            const std::string_view key = string(m_keyBuffer);
            expect(':');
            peek();
            onMember(key);
            const char next = peek();
            ++m_p;
            if (next == '}')
                break;
            if (next != ',')
                reject();
        }
        leave();
    }

    // Calls onEntry() for each entry of the array at the cursor, positioned at the entry.
    template<typename OnEntry>
    void forEachEntry(OnEntry &&onEntry)
    {
        expect('[');
        enter();
        if (peek() == ']') {
            ++m_p;
            leave();
            return;
        }
        for (;;) {
            peek();
            onEntry();
            const char next = peek();
            ++m_p;
            if (next == ']')
                break;
            if (next != ',')
                reject();
        }
        leave();
    }

    // With decoding off, text() checks each string as before but gives it as an empty QString
    // (for a reader that only counts what it reads). On by default.
    void setTextsDecoded(bool on) { m_decodeTexts = on; }

    // The value at the cursor is null; consumed if so.
    bool takeNull();
    // Values of one type; any other type throws Rejected.
    QString text();
    // The same text as UTF-8, valid until the next text is read.
    std::string_view utf8Text();
    bool boolean();
    Number number();
    // A number that is an integer within qint64.
    qint64 integer();

    // The value at the cursor, whatever it is, as the nlohmann parser builds it.
    nlohmann::ordered_json value();
    void skipValue();

private:
    void skipWhitespace()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }
    void enter()
    {
        if (++m_depth > m_maxDepth)
            reject();
    }
    void leave() { --m_depth; }

    // The string at the cursor, decoded; points into the text when it holds no escape, else
    // into buffer.
    std::string_view string(std::string &buffer);
    // Past the end of the string content starting at from: the closing quote, a backslash or
    // a control character.
    const char *scanPlain(const char *from) const;
    bool literal(std::string_view word);

    const char *m_p;
    const char *m_end;
    int m_depth = 0;
    int m_maxDepth;
    bool m_decodeTexts = true;
    std::string m_keyBuffer;
    std::string m_textBuffer;
};
