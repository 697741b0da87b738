// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/l10n/MessageLookup.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace {

// Turns the JSON text of one locale's catalogue into a hash of messages and answers lookups from
// it. fromJson() checks the entries one by one and hands those with several forms to
// pluralMessage(), which gives its reason for a refusal through `why`. The first bad entry ends
// the reading, so a catalogue is taken whole or not at all. Strings pass through fromUtf8() on the
// way, since the JSON library holds them as UTF-8 and QString as UTF-16.
QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// {"args": [...], "plural": "count", "text": {"one": "...", "other": "..."}}: one text per plural
// form, picked by the argument of the parameter that "plural" names.
std::optional<Message> pluralMessage(const QString &localeName, const QStringList &parameters,
                                     const nlohmann::ordered_json &value, QString *why)
{
    // Message finds the count by the position of this name among the parameters. With a name that
    // is not there, a call could pick no form and would fall back to "other" for 1 as well.
    const auto counted = value.find("plural");
    if (counted == value.end() || !counted->is_string()
        || !parameters.contains(fromUtf8(counted->get<std::string>()))) {
        *why = QStringLiteral("has forms but no \"plural\" naming one of its parameters");
        return std::nullopt;
    }
    QMap<PluralCategory, QString> forms;
    for (const auto &[formName, form] : value.at("text").items()) {
        const std::optional<PluralCategory> category = PluralRule::categoryNamed(fromUtf8(formName));
        if (!category || !form.is_string()) {
            *why = QStringLiteral("has a form \"%1\" that is not a plural form's text").arg(fromUtf8(formName));
            return std::nullopt;
        }
        forms.insert(*category, fromUtf8(form.get<std::string>()));
    }
    // "one" may be missing, "other" may not: it is the text Message falls back to when the count
    // is unreadable or its form is absent.
    if (!forms.contains(PluralCategory::Other)) {
        *why = QStringLiteral("has no \"other\" form");
        return std::nullopt;
    }
    return Message::plural(parameters, fromUtf8(counted->get<std::string>()), forms, PluralRule::forLocale(localeName));
}

} // namespace

MessageLookup::MessageLookup(const QString &localeName, QHash<QString, Message> messages)
    : m_localeName(localeName)
    , m_messages(std::move(messages))
{
}

std::optional<MessageLookup> MessageLookup::fromJson(const QString &localeName, const QByteArray &json,
                                                     QString *error)
{
    auto fail = [error](const QString &why) -> std::optional<MessageLookup> {
        if (error)
            *error = why;
        return std::nullopt;
    };

    // The last argument switches exceptions off: broken JSON comes back as a discarded value,
    // which is tested next. The ordered type keeps the entries in file order, so the error names
    // the first bad one in the file.
    const auto document = nlohmann::ordered_json::parse(json.constBegin(), json.constEnd(), nullptr, false);
    if (document.is_discarded())
        return fail(QStringLiteral("not a JSON document"));
    if (!document.is_object())
        return fail(QStringLiteral("the catalogue is not a JSON object"));

    QHash<QString, Message> messages;
    for (const auto &[key, value] : document.items()) {
        const QString name = fromUtf8(key);
        if (value.is_string()) {
            messages.insert(name, Message::constant(fromUtf8(value.get<std::string>())));
            continue;
        }
        if (!value.is_object())
            return fail(QStringLiteral("message \"%1\" is neither a text nor an object").arg(name));
        const auto text = value.find("text");
        const auto args = value.find("args");
        if (text == value.end() || !(text->is_string() || text->is_object()) || args == value.end()
            || !args->is_array())
            return fail(QStringLiteral("message \"%1\" needs \"args\" and \"text\"").arg(name));
        QStringList parameters;
        for (const auto &parameter : *args) {
            if (!parameter.is_string())
                return fail(QStringLiteral("message \"%1\" has a parameter that is not a name").arg(name));
            parameters << fromUtf8(parameter.get<std::string>());
        }
        if (text->is_string()) {
            messages.insert(name, Message::function(parameters, fromUtf8(text->get<std::string>())));
            continue;
        }
        QString why;
        const std::optional<Message> plural = pluralMessage(localeName, parameters, value, &why);
        // The reason has no subject of its own; the key supplies it, as in: message "count_runs"
        // has no "other" form.
        if (!plural)
            return fail(QStringLiteral("message \"%1\" %2").arg(name, why));
        messages.insert(name, *plural);
    }
    return MessageLookup(localeName, std::move(messages));
}

QStringList MessageLookup::keys() const
{
    return m_messages.keys();
}

std::optional<QString> MessageLookup::lookupMessage(const QString &key, const QStringList &arguments) const
{
    const auto found = m_messages.constFind(key);
    if (found == m_messages.constEnd())
        return std::nullopt;
    return found->apply(arguments);
}
