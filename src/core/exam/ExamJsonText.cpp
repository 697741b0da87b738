// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exam/ExamJsonText.h"

#include "core/exam/CodecError.h"
#include "core/exam/JsonCursor.h"
#include "core/exam/StrictUtf8.h"

#include <QString>

using Json = nlohmann::ordered_json;

namespace {

// Bracket depth outside strings; stops early once the limit is passed.
bool nestsTooDeep(const QByteArray &text, int limit)
{
    // Both kinds of bracket share one counter and are not matched against each other, since that
    // is left to the parser.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The flag covers just one character: in "\\" the second backslash is the escaped one,
            // so the quotation mark after it ends the string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, [[1]] passes and [[[1]]] stops at its third bracket.
            if (++depth > limit)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

Json parseOrThrow(const QByteArray &utf8)
{
    try {
        return Json::parse(utf8.cbegin(), utf8.cend());
    } catch (const Json::exception &error) {
        // parse_error, and out_of_range for a number beyond the range of a double (1e400)
        throw CodecError(CodecError::Level::Json, QString::fromUtf8(error.what()));
    }
}

} // namespace

std::string ExamJsonText::compact(const Json &value)
{
    // With the replace handler, invalid UTF-8 inside a string is written as U+FFFD; the library's
    // default handler would throw instead.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string ExamJsonText::pretty(const Json &value)
{
    return value.dump(2, ' ', false, Json::error_handler_t::replace);
}

Json ExamJsonText::parse(const QByteArray &utf8, bool requireObject)
{
    // Measured on the raw text before parsing, so a tree deeper than the limit is never built.
    if (nestsTooDeep(utf8, maxDepth))
        throw CodecError(CodecError::Level::Json,
                         QStringLiteral("the JSON text is nested more than %1 levels deep").arg(maxDepth));
    Json value;
    try {
        value = Json::parse(utf8.cbegin(), utf8.cend());
    } catch (const Json::exception &) {
        // The text may hold invalid UTF-8, which counts as U+FFFD; parse the repaired form,
        // whose failure is then the real one.
        const QByteArray repaired = QString::fromUtf8(utf8).toUtf8();
        // Equal bytes mean that there was nothing to repair. The same text is then parsed again
        // only so that its error leaves as a CodecError.
        if (repaired == utf8)
            value = parseOrThrow(utf8);
        else
            value = parseOrThrow(repaired);
    }
    if (requireObject && !value.is_object())
        throw CodecError(CodecError::Level::NotObject,
                         QStringLiteral("the document is a JSON %1, not an object").arg(QString::fromLatin1(value.type_name())));
    return value;
}

bool ExamJsonText::isPlainObject(const QByteArray &utf8)
{
    if (!StrictUtf8::isValid(utf8.constData(), utf8.size()))
        return false;
    JsonCursor in(utf8.constData(), utf8.constData() + utf8.size(), maxDepth);
    try {
        if (in.peek() != '{')
            return false;
        // Walks the whole object and keeps nothing; atEnd then rules out further text behind it.
        in.skipValue();
        return in.atEnd();
    } catch (const JsonCursor::Rejected &) {
        return false;
    }
}
