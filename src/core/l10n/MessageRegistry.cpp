// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/l10n/MessageRegistry.h"

#include "core/l10n/LocaleName.h"

#include <memory>

namespace {

// Keeps one process-wide table from locale names to catalogues, with the current locale name in a
// separate slot, so the name can be set before a registry exists. A lookup goes from the current
// name through catalogueFor to the catalogue and its message. The table holds plain pointers and
// owns none of the catalogues, so each must outlive its registration.
std::unique_ptr<MessageRegistry> &registrySlot()
{
    static std::unique_ptr<MessageRegistry> registry;
    return registry;
}

std::optional<QString> &currentLocaleSlot()
{
    static std::optional<QString> name;
    return name;
}

} // namespace

MessageRegistry *MessageRegistry::instance()
{
    return registrySlot().get();
}

MessageRegistry &MessageRegistry::ensureInstance()
{
    auto &registry = registrySlot();
    if (!registry)
        registry = std::make_unique<MessageRegistry>();
    return *registry;
}

QString MessageRegistry::currentLocaleName()
{
    return currentLocaleSlot().value_or(QStringLiteral("en_US"));
}

// The remembered catalogue needs no clearing here, since catalogueFor compares names before
// reusing it.
void MessageRegistry::setCurrentLocaleName(const QString &name)
{
    currentLocaleSlot() = name;
}

std::optional<QString> MessageRegistry::lookup(const QString &key, const QStringList &arguments)
{
    MessageRegistry *registry = instance();
    if (!registry)
        return std::nullopt;
    const MessageLookup *catalogue = registry->catalogueFor(currentLocaleName());
    if (!catalogue)
        return std::nullopt;
    return catalogue->lookupMessage(key, arguments);
}

bool MessageRegistry::localeExists(const QString &name) const
{
    return m_availableMessages.contains(name);
}

void MessageRegistry::addLocale(const QString &name,
                                const std::function<const MessageLookup *(const QString &)> &findLocale)
{
    if (localeExists(name))
        return;
    const QString canonical = LocaleName::canonicalize(name);
    // A null result leaves the table unchanged, so a later call for the same name can try again.
    const MessageLookup *catalogue = findLocale(canonical);
    if (!catalogue)
        return;
    m_availableMessages.insert(name, catalogue);
    m_availableMessages.insert(canonical, catalogue);
    // A remembered lookup may have found nothing, or a catalogue reached through the language
    // part, for a name that now has a closer entry.
    m_lastLocale.reset();
    m_lastLookup = nullptr;
}

// With only "en" registered, "en_US" is resolved through its language part. A miss is remembered
// as null too, so repeated lookups skip the search.
const MessageLookup *MessageRegistry::catalogueFor(const QString &name)
{
    if (m_lastLocale && *m_lastLocale == name)
        return m_lastLookup;
    const auto verified = LocaleName::verified(name, [this](const QString &candidate) {
        return localeExists(candidate);
    });
    m_lastLocale = name;
    m_lastLookup = verified ? m_availableMessages.value(*verified) : nullptr;
    return m_lastLookup;
}

// Destroys the registry, so pointers and references obtained from instance or ensureInstance must
// not be used afterwards.
void MessageRegistry::reset()
{
    registrySlot().reset();
    currentLocaleSlot().reset();
}
