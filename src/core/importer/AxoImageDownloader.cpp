// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/importer/AxoImageDownloader.h"

#include "core/importer/IncomingFile.h"
#include "core/net/HttpTransfer.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool isSameDirectory(const QString &directory, const QString &containingDirectory)
{
    return directory == containingDirectory
           || QDir::cleanPath(directory) == QDir::cleanPath(QFileInfo(containingDirectory).absoluteFilePath());
}

// Whether an existing directory is containingDirectory or lies below it, links resolved.
bool liesInside(const QString &directory, const QString &containingDirectory)
{
    // The usual case, a file directly in the containing directory, needs no resolving of links.
    if (isSameDirectory(directory, containingDirectory))
        return QFileInfo(directory).isDir();
    const QString inner = QFileInfo(directory).canonicalFilePath();
    const QString outer = QFileInfo(containingDirectory).canonicalFilePath();
    if (inner.isEmpty() || outer.isEmpty())
        return false;
    return inner == outer || inner.startsWith(outer + QLatin1Char('/'));
}

// The path itself or its nearest parent that is there, a link counting as there even when it
// leads nowhere.
QString nearestExisting(const QString &path)
{
    QFileInfo info(path);
    while (!info.exists() && !info.isSymLink()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            break;
        info = QFileInfo(parent);
    }
    return info.absoluteFilePath();
}

// Makes the directory of a download, but only below containingDirectory: the nearest part
// already there is checked first, so that a link inside leading out gets no directories made
// at its far end. Gives the reason on failure.
QString prepareDirectory(const QString &directory, const QString &savePath, const QString &containingDirectory)
{
    QString outside = QStringLiteral("%1 does not lie inside %2").arg(savePath, containingDirectory);
    if (isSameDirectory(directory, containingDirectory))
        return QFileInfo(directory).isDir() ? QString() : outside;
    if (!liesInside(nearestExisting(directory), containingDirectory))
        return outside;
    if (!QDir().mkpath(directory))
        return QStringLiteral("cannot create the directory %1").arg(directory);
    // Checked again: something may have changed in between.
    return liesInside(directory, containingDirectory) ? QString() : outside;
}

} // namespace

AxoImageDownloader::AxoImageDownloader(HttpTimeouts timeouts)
    : m_timeouts(timeouts)
    , m_transfer(std::make_shared<HttpTransfer>(timeouts))
{
}

AxoImageDownloader::~AxoImageDownloader() = default;

QCoro::Task<QString> AxoImageDownloader::download(QUrl url, QString savePath, QString containingDirectory)
{
    // Downloads run one after another on the one handle; a call made while one runs gets a
    // handle of its own. The handle stays alive for its download even if the downloader goes.
    std::shared_ptr<HttpTransfer> transfer = m_transfer;
    if (transfer->isRunning())
        transfer = std::make_shared<HttpTransfer>(m_timeouts);
    return _download(std::move(transfer), std::move(url), std::move(savePath), std::move(containingDirectory));
}

QCoro::Task<QString> AxoImageDownloader::_download(std::shared_ptr<HttpTransfer> transfer, QUrl url, QString savePath,
                                                   QString containingDirectory)
{
    const QString directory = QFileInfo(savePath).absolutePath();
    if (const QString refused = prepareDirectory(directory, savePath, containingDirectory); !refused.isEmpty())
        co_return refused;

    IncomingFile file(savePath);
    if (const QString refused = file.open(); !refused.isEmpty())
        co_return refused;

    // The body goes to the file as it arrives; a failed write stops the transfer.
    bool writeFailed = false;
    HttpTransfer::BodySink toFile = [&file, &writeFailed](const char *data, qsizetype size) {
        writeFailed = !file.write(data, size);
        return !writeFailed;
    };
    HttpRequest request;
    request.url = url.toString(QUrl::FullyEncoded);
    HttpTransfer::Awaiter started = transfer->perform(request, std::move(toFile));
    const HttpReply reply = co_await started;

    if (writeFailed)
        co_return file.errorText();
    if (!reply.answered())
        co_return reply.error;
    if (!reply.succeeded())
        co_return QStringLiteral("the server answered with status %1").arg(reply.status);
    co_return file.place();
}
