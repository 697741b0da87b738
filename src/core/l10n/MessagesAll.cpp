// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/l10n/MessagesAll.h"

#include "core/l10n/LocaleName.h"
#include "core/l10n/MessageRegistry.h"

#include <QDebug>
#include <QFile>
#include <QHash>

#include <memory>

namespace {

// Catalogues read so far; a catalogue that cannot be read stays absent.
QHash<QString, std::shared_ptr<const MessageLookup>> &parsedCatalogues()
{
    // Entries are never removed while the program runs, so the plain pointers handed to the
    // registry stay valid.
    static QHash<QString, std::shared_ptr<const MessageLookup>> catalogues;
    return catalogues;
}

// A catalogue is parsed once and then served from the cache. Failures are not stored, so the next
// request tries the file again.
const MessageLookup *readCatalogue(const QString &localeName)
{
    auto &catalogues = parsedCatalogues();
    if (const auto found = catalogues.constFind(localeName); found != catalogues.constEnd())
        return found->get();

    QFile file(MessagesAll::resourcePath(localeName));
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << "message catalogue missing:" << file.fileName();
        return nullptr;
    }
    QString error;
    auto catalogue = MessageLookup::fromJson(localeName, file.readAll(), &error);
    if (!catalogue) {
        qDebug().noquote() << "message catalogue unreadable:" << file.fileName() << "->" << error;
        return nullptr;
    }
    // The hash keeps a shared pointer, so when it grows only that pointer moves and the
    // catalogue's address, returned below, stays the same.
    auto stored = std::make_shared<const MessageLookup>(std::move(*catalogue));
    catalogues.insert(localeName, stored);
    return stored.get();
}

} // namespace

const QStringList &MessagesAll::localeNames()
{
    static const QStringList names = {
        QStringLiteral("en"),    QStringLiteral("de"),    QStringLiteral("jp"),    QStringLiteral("kr"),
        QStringLiteral("zh_CN"), QStringLiteral("zh_HK"), QStringLiteral("zh_TW"),
    };
    return names;
}

const QList<std::pair<QString, MessagesAll::Loader>> &MessagesAll::_deferredLibraries()
{
    static const QList<std::pair<QString, Loader>> libraries = [] {
        QList<std::pair<QString, Loader>> table;
        // Each loader captures its own copy of the name because it runs after this loop has ended.
        // It drops the result of readCatalogue, as the cache keeps the catalogue.
        for (const QString &name : localeNames())
            table.append({name, [name] { readCatalogue(name); }});
        return table;
    }();
    return libraries;
}

// Resolves the name against the table, runs the loader and then registers the catalogue. True
// means that a listed name was found, even when its file could not be read.
bool MessagesAll::initializeMessages(const QString &localeName)
{
    const auto &libraries = _deferredLibraries();
    auto loaderFor = [&libraries](const QString &name) -> const Loader * {
        for (const auto &entry : libraries) {
            if (entry.first == name)
                return &entry.second;
        }
        return nullptr;
    };
    const auto availableLocale = LocaleName::verified(localeName, [&loaderFor](const QString &name) {
        return loaderFor(name) != nullptr;
    });
    if (!availableLocale)
        return false;

    (*loaderFor(*availableLocale))();
    // After a successful load the catalogue is in the cache, so the finder passed here does not
    // read the file again.
    MessageRegistry::ensureInstance().addLocale(*availableLocale, &MessagesAll::_findGeneratedMessagesFor);
    return true;
}

// Compares with the list first, so an unlisted name never leads to opening a file.
const MessageLookup *MessagesAll::_findExact(const QString &localeName)
{
    for (const QString &name : localeNames()) {
        if (name == localeName)
            return readCatalogue(name);
    }
    return nullptr;
}

bool MessagesAll::_messagesExistFor(const QString &localeName)
{
    return _findExact(localeName) != nullptr;
}

// The existence test really reads the catalogue, so an unreadable one is passed over in favour of
// the next candidate name.
const MessageLookup *MessagesAll::_findGeneratedMessagesFor(const QString &localeName)
{
    const auto actualLocale = LocaleName::verified(localeName, &MessagesAll::_messagesExistFor);
    if (!actualLocale)
        return nullptr;
    return _findExact(*actualLocale);
}

// For "zh_CN" this gives ":/l10n/messages_zh_CN.json"; the ":/" prefix selects Qt's resource
// system.
QString MessagesAll::resourcePath(const QString &localeName)
{
    return QStringLiteral(":/l10n/messages_%1.json").arg(localeName);
}
