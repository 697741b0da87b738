// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageStore.h"

#include "FileBody.h"
#include "HttpDate.h"
#include "RangeHeader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStringDecoder>
#include <QStringList>
#include <QTimeZone>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One decoded path segment, or empty when it may not name a step inside the directory.
std::optional<QString> decodedSegment(const QByteArray &encoded)
{
    // Decoded before the checks below, so that "%2e%2e" is judged as ".." and "%2F" as a slash.
    // resolve() has split the path in its encoded form, which means a slash found here was an
    // encoded one.
    const QByteArray bytes = QByteArray::fromPercentEncoding(encoded);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString segment = utf8.decode(bytes);
    // Stateless decoding also reports a sequence cut off at the end as an error, not just a
    // malformed one in the middle.
    if (utf8.hasError() || segment.isEmpty())
        return std::nullopt;
    if (segment == QLatin1String(".") || segment == QLatin1String(".."))
        return std::nullopt;
    for (const QChar c : segment) {
        // The control characters include NUL, which would end the path early once it is passed to
        // open() as a C string.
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

// Checks the path twice: first segment by segment as requested, then as the canonical path with
// symbolic links followed. A segment that cannot be decoded or is forbidden gives 400, anything
// else not served gives 404, and filePath is filled only with 200.
ImageStore::Lookup ImageStore::resolve(const QByteArray &encodedPath) const
{
    QStringList segments;
    for (const QByteArray &piece : encodedPath.split('/')) {
        // Leading, doubled and trailing slashes count for nothing: "/a//b/" gives the segments "a"
        // and "b".
        if (piece.isEmpty())
            continue;
        const auto segment = decodedSegment(piece);
        if (!segment)
            return {400, {}};
        // Hidden entries (".git", ".htpasswd", a ".staging" folder) are never served.
        if (segment->startsWith(QLatin1Char('.')))
            return {404, {}};
        segments << *segment;
    }
    // A unique code and at least one name below it.
    if (segments.size() < 2)
        return {404, {}};

    // The root must be canonical too, or the prefix comparison below would fail whenever the root
    // itself is reached through a link. It is empty when the directory does not exist.
    const QString root = QFileInfo(m_root).canonicalFilePath();
    if (root.isEmpty())
        return {404, {}};
    const QFileInfo file(root + QLatin1Char('/') + segments.join(QLatin1Char('/')));
    const QString canonical = file.canonicalFilePath();
    // The slash belongs to the prefix: without it, a root "/srv/img" would also accept
    // "/srv/img2/x".
    if (canonical.isEmpty() || !canonical.startsWith(root + QLatin1Char('/')) || !QFileInfo(canonical).isFile())
        return {404, {}};
    // Nor are they through a symbolic link that leads into one.
    const QStringList inside = canonical.mid(root.size() + 1).split(QLatin1Char('/'));
    for (const QString &step : inside) {
        if (step.startsWith(QLatin1Char('.')))
            return {404, {}};
    }
    return {200, canonical};
}

// Only describes the file; its bytes are read later, through the FileBody in the reply, while
// HttpDaemon::answer() sends them.
HttpReply ImageStore::serve(const QByteArray &encodedPath, const IncomingRequest &request) const
{
    const Lookup lookup = resolve(encodedPath);
    if (lookup.status != 200)
        return HttpReply::error(lookup.status);
    // The file that was opened is the one described and sent, whatever replaces it meanwhile.
    const int descriptor = ::open(QFile::encodeName(lookup.filePath).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return HttpReply::error(404);
    auto file = std::make_shared<FileBody>(descriptor, 0, 0, FileBody::Version());
    struct stat status{};
    // Asked again of the open descriptor, because the path may have come to name something else
    // since resolve() looked.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return HttpReply::error(404);

    const qint64 size = status.st_size;
    const FileBody::Version version{size, qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
    // Whole seconds, as HTTP dates carry no fraction; otherwise a file changed at 10.5 s would
    // look newer than the 10 s its own Last-Modified gave the client.
    const QDateTime modified = QDateTime::fromSecsSinceEpoch(status.st_mtim.tv_sec, QTimeZone::utc());
    // Inode, size and modification time in nanoseconds, in hexadecimal: inode 255, 4096 bytes and
    // 1 s give "ff-1000-3b9aca00". The quotes are part of the tag.
    const QByteArray etag = '"' + QByteArray::number(quint64(status.st_ino), 16) + '-' + QByteArray::number(size, 16)
        + '-' + QByteArray::number(qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec, 16) + '"';
    const QByteArray lastModified = HttpDate::format(modified);

    HttpReply reply = HttpReply::text(200, {});
    reply.contentType = QMimeDatabase().mimeTypeForFile(lookup.filePath, QMimeDatabase::MatchExtension).name().toLatin1();
    reply.withHeader("ETag", etag).withHeader("Last-Modified", lastModified).withHeader("Accept-Ranges", "bytes");
    // Pictures only: a browser opening one runs no script from it.
    reply.withHeader("X-Content-Type-Options", "nosniff").withHeader("Content-Security-Policy", "default-src 'none'; sandbox");

    // Comes before the range, so an unchanged file gives 304 even when a Range was sent. The reply
    // keeps its ETag and Last-Modified but gets no file.
    if (notModified(request, etag, modified)) {
        reply.status = 304;
        return reply;
    }
    // A resumed download continues only from the version it began with.
    const bool rangeApplies = request.ifRange.isEmpty() || request.ifRange.trimmed() == etag
        || request.ifRange.trimmed() == lastModified;
    const RangeHeader::Request range =
        rangeApplies && !request.range.isEmpty() ? RangeHeader::parse(request.range, size) : RangeHeader::Request();
    if (range.kind == RangeHeader::Kind::Unsatisfiable) {
        HttpReply refused = HttpReply::error(416);
        refused.withHeader("Content-Range", "bytes */" + QByteArray::number(size));
        return refused;
    }
    if (range.kind == RangeHeader::Kind::Part) {
        reply.status = 206;
        reply.withHeader("Content-Range", "bytes " + QByteArray::number(range.first) + '-' + QByteArray::number(range.last)
                                              + '/' + QByteArray::number(size));
        // Both ends are inclusive, hence the + 1: first 200 and last 299 of 1000 bytes give "bytes
        // 200-299/1000" and a length of 100.
        reply.file = std::make_shared<FileBody>(file->release(), range.first, range.last - range.first + 1, version);
    } else {
        reply.file = std::make_shared<FileBody>(file->release(), 0, size, version);
    }
    return reply;
}

bool ImageStore::notModified(const IncomingRequest &request, const QByteArray &etag, const QDateTime &modified)
{
    if (!request.ifNoneMatch.isEmpty()) {
        // A list of tags, or "*"; weak tags compare by their opaque part.
        for (QByteArray tag : request.ifNoneMatch.split(',')) {
            tag = tag.trimmed();
            if (tag == "*")
                return true;
            if (tag.startsWith("W/"))
                tag = tag.mid(2);
            // Compared with its quotes. Splitting at commas cannot cut our own tag, which holds
            // only hexadecimal digits and dashes between them.
            if (tag == etag)
                return true;
        }
        return false; // If-Modified-Since is not looked at when If-None-Match is sent
    }
    if (request.ifModifiedSince.isEmpty())
        return false;
    const QDateTime since = HttpDate::parse(request.ifModifiedSince);
    // An unreadable date counts as no condition, and the file is sent. Equal times mean unchanged.
    return since.isValid() && modified <= since;
}
