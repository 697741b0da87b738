// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/intake/SingleInstanceHost.h"

#include "core/app/AppPaths.h"
#include "core/intake/HandOverMessage.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>

namespace {

constexpr int connectTimeoutMs = 1000;
constexpr int answerTimeoutMs = 5000;
constexpr int clientIdleTimeoutMs = 10000;
constexpr int lockTimeoutMs = 5000;

} // namespace

SingleInstanceHost::SingleInstanceHost(QString socketPath, QObject *parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
{
}

SingleInstanceHost::~SingleInstanceHost() = default;

QString SingleInstanceHost::defaultSocketPath()
{
    QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (directory.isEmpty())
        directory = QDir::tempPath();
    const QByteArray dataDirectory = QDir(AppPaths::applicationSupportDirectory()).absolutePath().toUtf8();
    const QByteArray digest = QCryptographicHash::hash(dataDirectory, QCryptographicHash::Sha256).toHex().left(16);
    return QDir(directory).filePath(QStringLiteral("quizmere-%1.socket").arg(QString::fromLatin1(digest)));
}

bool SingleInstanceHost::isListening() const
{
    return m_server && m_server->isListening();
}

SingleInstanceHost::Role SingleInstanceHost::start(const QStringList &paths)
{
    // Two starts at the same moment must not both take the socket: the check and the listen
    // happen under a lock file (one left by a killed process counts as stale and is taken over).
    QLockFile lock(m_socketPath + QStringLiteral(".lock"));
    if (!lock.tryLock(lockTimeoutMs))
        qDebug().noquote() << "single instance: cannot lock" << lock.fileName() << "- going on without it";

    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (socket.waitForConnected(connectTimeoutMs))
        return handOver(socket, paths);
    if (!listen())
        qDebug().noquote() << "single instance: cannot listen on" << m_socketPath << "->"
                           << (m_server ? m_server->errorString() : QString());
    return Role::running;
}

SingleInstanceHost::Role SingleInstanceHost::handOver(QLocalSocket &socket, const QStringList &paths)
{
    socket.write(HandOverMessage::encode(paths));
    if (!socket.waitForBytesWritten(answerTimeoutMs))
        return Role::noAnswer;
    QByteArray answer;
    while (!answer.endsWith('\n') && socket.waitForReadyRead(answerTimeoutMs))
        answer += socket.readAll();
    return answer == HandOverMessage::acknowledgement ? Role::handedOver : Role::noAnswer;
}

bool SingleInstanceHost::listen()
{
    // Nobody answered: whatever lies at the path is left over from an instance that ended.
    QLocalServer::removeServer(m_socketPath);
    delete m_server;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstanceHost::accept);
    return m_server->listen(m_socketPath);
}

void SingleInstanceHost::accept()
{
    while (QLocalSocket *client = m_server->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, this, [this, client] { readFrom(client); });
        // A peer that connects and never finishes its message is dropped.
        QTimer::singleShot(clientIdleTimeoutMs, client, [client] { client->abort(); });
        readFrom(client);
    }
}

void SingleInstanceHost::readFrom(QLocalSocket *client)
{
    const qsizetype end = client->peek(HandOverMessage::maximumSize + 1).indexOf('\n');
    if (end < 0) {
        if (client->bytesAvailable() > HandOverMessage::maximumSize) {
            qDebug() << "single instance: ignored a message above" << HandOverMessage::maximumSize << "bytes";
            client->abort();
        }
        return;
    }
    const QByteArray line = client->read(end + 1).chopped(1);
    disconnect(client, &QLocalSocket::readyRead, this, nullptr);
    const std::optional<QStringList> paths = HandOverMessage::decode(line);
    if (!paths) {
        qDebug() << "single instance: ignored a message that is not a list of paths";
        client->abort();
        return;
    }
    client->write(HandOverMessage::acknowledgement);
    client->flush();
    client->disconnectFromServer();
    emit pathsReceived(*paths);
}
