// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/QuizmereServer.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

class TestEnvironment;

// The bundled server on a free loopback port, its data below the test's temporary directory,
// and the image server setting of the test pointed at it. Every request leaves a log line.
class ImportTestServer
{
public:
    explicit ImportTestServer(TestEnvironment &environment);
    ~ImportTestServer();

    QString imagesDirectory() const;
    QString imageUrl() const; // http://127.0.0.1:port/images/
    QStringList requestLog() const;
    // Lines of requests whose path contains text.
    int requestsFor(const QString &text) const;

    // Puts a file below the images directory: unique-code/relative-path.
    void putImage(const QString &uniqueCode, const QString &relativePath, const QByteArray &bytes) const;

private:
    // Written by the server's threads.
    struct Log
    {
        QMutex mutex;
        QStringList lines;
    };
    std::shared_ptr<Log> m_log = std::make_shared<Log>();
    std::unique_ptr<QuizmereServer> m_server;
};
