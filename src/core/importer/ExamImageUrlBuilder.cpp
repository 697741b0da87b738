// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/importer/ExamImageUrlBuilder.h"

#include "core/store/FileHelper.h"

#include <QStringList>

namespace {

// Characters a path segment may hold as they are, besides the unreserved ones.
const QByteArray segmentCharacters("!$&'()*+,;=:@");

// Adds "/" and then the encoded segment, so that a "/", "%", "?" or "#" inside the text becomes an
// escape and can neither split nor end the path: "a b" is appended as "/a%20b".
void appendSegment(QByteArray &path, const QString &segment)
{
    path += '/';
    path += QUrl::toPercentEncoding(segment, segmentCharacters);
}

} // namespace

ExamImageUrlBuilder::ExamImageUrlBuilder(const QString &baseUrl)
    : m_base(baseUrl)
{
    // Decoded before appendSegment encodes it again: a "%20" taken as it stands would become
    // "%2520".
    for (const QString &segment : m_base.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts))
        appendSegment(m_basePath, segment);
}

QUrl ExamImageUrlBuilder::url(const QString &uniqueCode, const QString &imageName) const
{
    QByteArray path = m_basePath;
    appendSegment(path, uniqueCode);
    for (const QString &segment : FileHelper::nameSegments(imageName, Qt::SkipEmptyParts))
        appendSegment(path, segment);
    QUrl result = m_base;
    // The path is encoded already; the default mode would encode each "%" once more.
    result.setPath(QString::fromLatin1(path), QUrl::StrictMode);
    return result;
}
