// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/TilePictures.h"

#include <QCryptographicHash>

// Builds a repeatable file name from a readable start of the text and a short hash of it.
QString TilePictures::tileName(const QString &text)
{
    QString slug;
    for (const QChar c : text.simplified()) {
        if (slug.size() == 24)
            break;
        const bool kept = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-'
                          || c == u'_';
        slug += kept ? c : u'_';
    }
    // Hashes the text as given, not the simplified one, so texts that differ only in spacing share
    // a slug but not a hash.
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(10);
    const QString hash = QString::fromLatin1(digest);
    // The slug is empty only when the text is empty or all white space.
    return slug.isEmpty() ? QStringLiteral("tile-%1.jpg").arg(hash) : QStringLiteral("tile-%1-%2.jpg").arg(slug, hash);
}
