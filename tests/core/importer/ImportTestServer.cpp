// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImportTestServer.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

ImportTestServer::ImportTestServer(TestEnvironment &environment)
{
    ServerSettings settings;
    // Port 0 lets the system pick a free port, so test programs can run side by side.
    settings.port = 0;
    settings.dataDirectory = environment.path(QStringLiteral("server"));
    // The callback holds its own share of the log, so the log lives as long as the callback does,
    // even if this object goes first.
    auto log = m_log;
    m_server = std::make_unique<QuizmereServer>(settings, RequestLog([log](const QString &line) {
        QMutexLocker lock(&log->mutex);
        log->lines.append(line);
    }));
    m_server->start();
    // This comes after start(), because the address needs the port that was picked there.
    environment.setVariable("QUIZMERE_IMAGE_URL", imageUrl());
}

ImportTestServer::~ImportTestServer() = default;

QString ImportTestServer::imagesDirectory() const
{
    return m_server->settings().imagesDirectory;
}

QString ImportTestServer::imageUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/images/").arg(m_server->port());
}

QStringList ImportTestServer::requestLog() const
{
    // The lock covers the copy, so the caller can walk through the result while the server adds
    // lines.
    QMutexLocker lock(&m_log->mutex);
    return m_log->lines;
}

int ImportTestServer::requestsFor(const QString &text) const
{
    int count = 0;
    for (const QString &line : requestLog())
        count += line.contains(text) ? 1 : 0;
    return count;
}

void ImportTestServer::putImage(const QString &uniqueCode, const QString &relativePath, const QByteArray &bytes) const
{
    // relativePath may name sub-folders, such as out/new/x.jpg; they are created before the file
    // is written.
    const QString path = QDir(imagesDirectory()).filePath(uniqueCode + QLatin1Char('/') + relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test image %s", qPrintable(path));
}
