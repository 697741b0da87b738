// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/l10n/MessageLookup.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The catalogues loaded so far, by locale name, and the process-wide current locale name.
// A lookup reuses the catalogue it found the previous time while the current locale name is
// unchanged.
class MessageRegistry
{
public:
    // The process-wide registry, or null before the first catalogue was registered.
    static MessageRegistry *instance();
    static MessageRegistry &ensureInstance();

    // The current locale name; "en_US" when none was ever set.
    static QString currentLocaleName();
    static void setCurrentLocaleName(const QString &name);

    // The text of `key` in the catalogue of the current locale, or nothing when there is no
    // catalogue for it or the catalogue has no such key.
    static std::optional<QString> lookup(const QString &key, const QStringList &arguments = {});

    bool localeExists(const QString &name) const;

    // Registers the catalogue that `findLocale` gives for the canonical form of `name`, under
    // `name` and under the canonical form, unless one is registered under `name` already.
    void addLocale(const QString &name,
                   const std::function<const MessageLookup *(const QString &)> &findLocale);

    // The catalogue for `name`: registered under the name, its canonical form or its
    // language part, in that order.
    const MessageLookup *catalogueFor(const QString &name);

    // Forgets every registration and the current locale name (tests start from scratch).
    static void reset();

private:
    QHash<QString, const MessageLookup *> m_availableMessages;
    std::optional<QString> m_lastLocale;
    const MessageLookup *m_lastLookup = nullptr;
};
