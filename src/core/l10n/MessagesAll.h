// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/l10n/MessageLookup.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

// The seven catalogues built into the program (":/l10n/messages_<name>.json") and their
// registration with the MessageRegistry.
class MessagesAll
{
public:
    using Loader = std::function<void()>;

    // "en", "de", "jp", "kr", "zh_CN", "zh_HK", "zh_TW", in this order.
    static const QStringList &localeNames();

    // Each locale name with the loader of its catalogue. The catalogues are resources of the
    // program, so a loader finishes at once.
    static const QList<std::pair<QString, Loader>> &_deferredLibraries();

    // Registers the catalogue for `localeName` (see MessageRegistry::addLocale); false when
    // neither the name, its canonical form nor its language part has a catalogue.
    static bool initializeMessages(const QString &localeName);

    // The catalogue named exactly `localeName`, or null.
    static const MessageLookup *_findExact(const QString &localeName);
    static bool _messagesExistFor(const QString &localeName);
    // _findExact of the first of the name, its canonical form and its language part that has
    // a catalogue, or null.
    static const MessageLookup *_findGeneratedMessagesFor(const QString &localeName);

    // The resource path of a locale's catalogue file.
    static QString resourcePath(const QString &localeName);
};
