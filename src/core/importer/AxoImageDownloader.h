#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;

// The HTTP client of the image downloads: one QNetworkAccessManager for all of them, so that
// one download after another reuses the open connection. No base URL, no time-outs, no cookies.
//
// A file is written to a temporary file beside its place and moved there only when the whole
// answer has arrived with a status from 200 to 299; any failure leaves no file behind.
class AxoImageDownloader
{
public:
    // Without a manager the downloader makes its own. It must be used on the manager's thread.
    explicit AxoImageDownloader(std::shared_ptr<QNetworkAccessManager> manager = nullptr);
    virtual ~AxoImageDownloader();

    AxoImageDownloader(const AxoImageDownloader &) = delete;
    AxoImageDownloader &operator=(const AxoImageDownloader &) = delete;

    // Fetches url into savePath, creating its missing parent directories. The file's directory
    // must lie inside containingDirectory once symbolic links are resolved, else nothing is
    // fetched. Gives empty text on success, else the reason in one line.
    virtual QCoro::Task<QString> download(QUrl url, QString savePath, QString containingDirectory);

    QNetworkAccessManager &manager() const { return *m_manager; }

private:
    std::shared_ptr<QNetworkAccessManager> m_manager;
};
