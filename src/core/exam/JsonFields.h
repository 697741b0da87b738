// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/JsonReadError.h"

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

// Typed reading and writing of the fields of the exam records. A key that is missing or null
// reads as absent; a value of another JSON type throws JsonReadError naming the key.
class JsonFields
{
public:
    using Json = nlohmann::ordered_json;

    JsonFields() = delete;

    // The value of key, or nullptr when it is missing or null.
    static const Json *present(const Json &object, const char *key);

    static std::optional<QString> text(const Json &object, const char *key);
    // JSON numbers without a fraction only ("ID": 2.0 fails).
    static std::optional<qint64> integer(const Json &object, const char *key);
    // Any JSON number, held as a real.
    static std::optional<double> real(const Json &object, const char *key);
    static std::optional<bool> boolean(const Json &object, const char *key);

    // A list whose entries are read by readEntry; its errors name the entry's position.
    template<typename T>
    static QList<T> list(const Json &object, const char *key, const std::function<T(const Json &)> &readEntry)
    {
        QList<T> result;
        const Json *value = present(object, key);
        if (!value)
            return result;
        if (!value->is_array())
            throw typeError(key, "a list", *value);
        result.reserve(qsizetype(value->size()));
        qsizetype index = 0;
        for (const Json &entry : *value) {
            try {
                result.append(readEntry(entry));
            } catch (const std::exception &error) {
                rethrowInList(key, index, error);
            }
            ++index;
        }
        return result;
    }
    // Each entry in its text form: strings as they are, anything else as its JSON text.
    static QStringList textList(const Json &object, const char *key);

    // A nested record must be a JSON object.
    static void requireObject(const Json &value, const char *what);

    static Json textOrNull(const std::optional<QString> &value);
    static Json integerOrNull(const std::optional<qint64> &value);
    static Json realOrNull(const std::optional<double> &value);
    static Json boolOrNull(const std::optional<bool> &value);

    // The error for a value of the wrong type.
    static JsonReadError typeError(const char *key, const char *expected, const Json &found);

private:
    [[noreturn]] static void rethrowInList(const char *key, qsizetype index, const std::exception &error);
};
