#include "ImageStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStringDecoder>
#include <QStringList>

namespace {

// One decoded path segment, or empty when it may not name a step inside the directory.
std::optional<QString> decodedSegment(const QByteArray &encoded)
{
    const QByteArray bytes = QByteArray::fromPercentEncoding(encoded);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString segment = utf8.decode(bytes);
    if (utf8.hasError() || segment.isEmpty())
        return std::nullopt;
    if (segment == QLatin1String(".") || segment == QLatin1String(".."))
        return std::nullopt;
    for (const QChar c : segment) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return std::nullopt;
    }
    return segment;
}

} // namespace

ImageStore::ImageStore(QString rootDirectory)
    : m_root(std::move(rootDirectory))
{
}

ImageStore::Lookup ImageStore::resolve(const QByteArray &encodedPath) const
{
    QStringList segments;
    for (const QByteArray &piece : encodedPath.split('/')) {
        if (piece.isEmpty())
            continue;
        const auto segment = decodedSegment(piece);
        if (!segment)
            return {400, {}};
        segments << *segment;
    }
    // A unique code and at least one name below it.
    if (segments.size() < 2)
        return {404, {}};

    const QString root = QFileInfo(m_root).canonicalFilePath();
    if (root.isEmpty())
        return {404, {}};
    const QFileInfo file(root + QLatin1Char('/') + segments.join(QLatin1Char('/')));
    const QString canonical = file.canonicalFilePath();
    if (canonical.isEmpty() || !canonical.startsWith(root + QLatin1Char('/')) || !QFileInfo(canonical).isFile())
        return {404, {}};
    return {200, canonical};
}

HttpReply ImageStore::serve(const QByteArray &encodedPath) const
{
    const Lookup lookup = resolve(encodedPath);
    if (lookup.status != 200)
        return HttpReply::error(lookup.status);
    QFile file(lookup.filePath);
    if (file.size() > maxFileBytes || !file.open(QIODevice::ReadOnly))
        return HttpReply::error(404);
    HttpReply reply = HttpReply::text(200, file.readAll());
    if (file.error() != QFileDevice::NoError)
        return HttpReply::error(500);
    reply.contentType = QMimeDatabase().mimeTypeForFile(lookup.filePath, QMimeDatabase::MatchExtension).name().toLatin1();
    // Pictures only: a browser opening one runs no script from it.
    reply.withHeader("X-Content-Type-Options", "nosniff").withHeader("Content-Security-Policy", "default-src 'none'; sandbox");
    return reply;
}
