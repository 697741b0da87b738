// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <nlohmann/json.hpp>

#include <string>

// The plain level of an AXO text: the JSON text of a document.
class ExamJsonText
{
public:
    ExamJsonText() = delete;

    // Deeper documents are refused, so reading, copying and writing never exhaust the stack.
    static constexpr int maxDepth = 512;

    // Compact JSON, characters outside ASCII as they are; only the quotation mark, the backslash
    // and control characters are escaped.
    static std::string compact(const nlohmann::ordered_json &value);
    // Indented by two spaces, for people to read.
    static std::string pretty(const nlohmann::ordered_json &value);

    // Parses decrypted bytes. Invalid UTF-8 sequences count as U+FFFD. Throws CodecError: level
    // Json when the text is not JSON (or nested deeper than maxDepth), NotObject when the value
    // is not an object and requireObject is set.
    static nlohmann::ordered_json parse(const QByteArray &utf8, bool requireObject = true);

    // True when utf8 is well-formed UTF-8 without a byte order mark and holds one JSON object
    // that parse() takes, checked in one pass without building the tree. False decides
    // nothing: parse() then gives the verdict.
    static bool isPlainObject(const QByteArray &utf8);
};
