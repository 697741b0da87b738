#include "core/importer/AxoImageDownloader.h"

#include <QCoroNetworkReply>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace {

bool liesInside(const QString &directory, const QString &containingDirectory)
{
    // The usual case, a file directly in the containing directory, needs no resolving of links.
    if (QDir::cleanPath(directory) == QDir::cleanPath(QFileInfo(containingDirectory).absoluteFilePath()))
        return QFileInfo(directory).isDir();
    const QString inner = QFileInfo(directory).canonicalFilePath();
    const QString outer = QFileInfo(containingDirectory).canonicalFilePath();
    if (inner.isEmpty() || outer.isEmpty())
        return false;
    return inner == outer || inner.startsWith(outer + QLatin1Char('/'));
}

std::filesystem::path nativePath(const QString &path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// Moves the complete temporary file to target in one step, replacing any file there. Where no
// file is there yet, the temporary file is linked in under its final name directly; on Linux it
// has had no name until then.
QString moveIntoPlace(QTemporaryFile &file, const QString &target)
{
    if (!file.flush())
        return QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
    if (!QFileInfo::exists(target)) {
        if (!file.rename(target))
            return QStringLiteral("cannot move the download to %1: %2").arg(target, file.errorString());
        file.setAutoRemove(false);
        return QString();
    }
    file.close();
    std::error_code error;
    std::filesystem::rename(nativePath(file.fileName()), nativePath(target), error);
    if (error)
        return QStringLiteral("cannot move the download to %1: %2").arg(target, QString::fromStdString(error.message()));
    file.setAutoRemove(false);
    return QString();
}

bool isSuccessStatus(int status)
{
    return status >= 200 && status <= 299;
}

struct ReplyDeleter
{
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

} // namespace

AxoImageDownloader::AxoImageDownloader(std::shared_ptr<QNetworkAccessManager> manager)
    : m_manager(manager ? std::move(manager) : std::make_shared<QNetworkAccessManager>())
{
}

AxoImageDownloader::~AxoImageDownloader() = default;

QCoro::Task<QString> AxoImageDownloader::download(QUrl url, QString savePath, QString containingDirectory)
{
    // The manager stays alive for this download even when the downloader goes away meanwhile.
    const std::shared_ptr<QNetworkAccessManager> manager = m_manager;

    const QString directory = QFileInfo(savePath).absolutePath();
    if (!QDir().mkpath(directory))
        co_return QStringLiteral("cannot create the directory %1").arg(directory);
    if (!liesInside(directory, containingDirectory))
        co_return QStringLiteral("%1 does not lie inside %2").arg(savePath, containingDirectory);

    QTemporaryFile file(QDir(directory).filePath(QStringLiteral(".download-XXXXXX.part")));
    if (!file.open())
        co_return QStringLiteral("cannot create a temporary file in %1: %2").arg(directory, file.errorString());

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    const std::unique_ptr<QNetworkReply, ReplyDeleter> reply(manager->get(request));
    QNetworkReply *const replyPointer = reply.get();

    // The body goes to the file as it arrives. A failed write stops the transfer; the abort is
    // queued so that this handler never runs on after the download has ended.
    QString writeError;
    auto writeArrived = [replyPointer, &file, &writeError] {
        const QByteArray chunk = replyPointer->readAll();
        if (!writeError.isEmpty() || chunk.isEmpty())
            return;
        if (!isSuccessStatus(replyPointer->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()))
            return;
        if (file.write(chunk) != chunk.size()) {
            writeError = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
            QMetaObject::invokeMethod(replyPointer, &QNetworkReply::abort, Qt::QueuedConnection);
        }
    };
    const QMetaObject::Connection connection =
        QObject::connect(replyPointer, &QNetworkReply::readyRead, replyPointer, writeArrived);

    co_await replyPointer;
    QObject::disconnect(connection);
    writeArrived();

    const int status = replyPointer->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!writeError.isEmpty())
        co_return writeError;
    if (status != 0 && !isSuccessStatus(status))
        co_return QStringLiteral("the server answered with status %1").arg(status);
    if (replyPointer->error() != QNetworkReply::NoError)
        co_return replyPointer->errorString();
    if (!isSuccessStatus(status))
        co_return QStringLiteral("no HTTP answer");
    co_return moveIntoPlace(file, savePath);
}
