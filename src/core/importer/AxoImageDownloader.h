// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/net/HttpTimeouts.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <memory>

class HttpTransfer;

// The HTTP client of the image downloads: one transfer handle reused for all of them, one after
// another, so that they share one open connection. No base URL, no cookies. A download fails
// when no connection is made within the connect time-out or nothing arrives for the idle
// time-out (15 s and 60 s unless given).
//
// A file is streamed into a temporary file beside its place and moved there only when the
// whole answer has arrived with a status from 200 to 299; any failure leaves no file behind.
class AxoImageDownloader
{
public:
    explicit AxoImageDownloader(HttpTimeouts timeouts = {});
    virtual ~AxoImageDownloader();

    AxoImageDownloader(const AxoImageDownloader &) = delete;
    AxoImageDownloader &operator=(const AxoImageDownloader &) = delete;

    // Fetches url into savePath, creating its missing parent directories. The file's directory
    // must lie inside containingDirectory once symbolic links are resolved (checked on the
    // nearest existing directory before anything is created), else nothing is fetched or
    // created. Gives empty text on success, else the reason in one line.
    virtual QCoro::Task<QString> download(QUrl url, QString savePath, QString containingDirectory);

    const HttpTimeouts &timeouts() const { return m_timeouts; }

private:
    static QCoro::Task<QString> _download(std::shared_ptr<HttpTransfer> transfer, QUrl url, QString savePath,
                                          QString containingDirectory);

    HttpTimeouts m_timeouts;
    std::shared_ptr<HttpTransfer> m_transfer;
};
