// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/intake/SingleInstanceHost.h"

#include "core/app/AppPaths.h"
#include "core/intake/HandOverMessage.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int connectTimeoutMs = 1000;
constexpr int answerTimeoutMs = 5000;
constexpr int clientIdleTimeoutMs = 10000;
constexpr int lockTimeoutMs = 5000;

// A file descriptor closed when it goes out of scope, unless released.
class OwnedSocket
{
public:
    explicit OwnedSocket(int fd) : m_fd(fd) {}
    ~OwnedSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OwnedSocket(const OwnedSocket &) = delete;
    OwnedSocket &operator=(const OwnedSocket &) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The address of a socket file, or nothing when the path is too long for one.
std::optional<sockaddr_un> addressOf(const QString &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty() || size_t(name.size()) >= sizeof(address.sun_path))
        return std::nullopt;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return address;
}

// Waits until `socket` is ready for `events` (POLLIN or POLLOUT), at most `timeoutMs`.
bool waitFor(int socket, short events, int timeoutMs)
{
    pollfd entry{socket, events, 0};
    int ready = 0;
    do {
        ready = ::poll(&entry, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (entry.revents & (events | POLLHUP | POLLERR)) != 0;
}

// A connection to the instance listening at `path`, or -1 when none answers there.
int connectTo(const QString &path)
{
    const std::optional<sockaddr_un> address = addressOf(path);
    if (!address)
        return -1;
    OwnedSocket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.get() < 0)
        return -1;
    if (::connect(socket.get(), reinterpret_cast<const sockaddr *>(&*address), sizeof(*address)) == 0)
        return socket.release();
    // A listener whose queue is full lets the connection wait.
    if (errno != EAGAIN && errno != EINPROGRESS)
        return -1;
    if (!waitFor(socket.get(), POLLOUT, connectTimeoutMs))
        return -1;
    int error = 0;
    socklen_t length = sizeof(error);
    if (::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
        return -1;
    return socket.release();
}

} // namespace

// One later start connected to the running instance, until its message is read.
class SingleInstanceHost::Client : public QObject
{
public:
    Client(int fd, QObject *parent)
        : QObject(parent)
        , m_socket(fd)
        , m_notifier(fd, QSocketNotifier::Read, this)
    {
    }
    int fd() const { return m_socket.get(); }
    QSocketNotifier &notifier() { return m_notifier; }
    QByteArray &received() { return m_received; }

private:
    OwnedSocket m_socket;
    QSocketNotifier m_notifier;
    QByteArray m_received;
};

SingleInstanceHost::SingleInstanceHost(QString socketPath, QObject *parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
{
}

SingleInstanceHost::~SingleInstanceHost()
{
    stopListening();
}

QString SingleInstanceHost::defaultSocketPath()
{
    QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (directory.isEmpty())
        directory = QDir::tempPath();
    const QByteArray dataDirectory = QDir(AppPaths::applicationSupportDirectory()).absolutePath().toUtf8();
    const QByteArray digest = QCryptographicHash::hash(dataDirectory, QCryptographicHash::Sha256).toHex().left(16);
    return QDir(directory).filePath(QStringLiteral("quizmere-%1.socket").arg(QString::fromLatin1(digest)));
}

SingleInstanceHost::Role SingleInstanceHost::start(const QStringList &paths)
{
    // Two starts at the same moment must not both take the socket: the check and the listen
    // happen under a lock file (one left by a killed process counts as stale and is taken over).
    QLockFile lock(m_socketPath + QStringLiteral(".lock"));
    if (!lock.tryLock(lockTimeoutMs))
        qDebug().noquote() << "single instance: cannot lock" << lock.fileName() << "- going on without it";

    if (const int socket = connectTo(m_socketPath); socket >= 0) {
        const OwnedSocket connection(socket);
        return handOver(connection.get(), paths);
    }
    if (const QString error = listen(); !error.isEmpty())
        qDebug().noquote() << "single instance: cannot listen on" << m_socketPath << "->" << error;
    return Role::running;
}

SingleInstanceHost::Role SingleInstanceHost::handOver(int socket, const QStringList &paths)
{
    const QByteArray message = HandOverMessage::encode(paths);
    qsizetype sent = 0;
    while (sent < message.size()) {
        // MSG_NOSIGNAL: an instance that closes the connection must not end this process.
        const ssize_t written = ::send(socket, message.constData() + sent, size_t(message.size() - sent), MSG_NOSIGNAL);
        if (written > 0) {
            sent += written;
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno == EAGAIN && waitFor(socket, POLLOUT, answerTimeoutMs))
            continue;
        return Role::noAnswer;
    }
    QByteArray answer;
    while (!answer.endsWith('\n') && answer.size() <= HandOverMessage::acknowledgement.size()) {
        char buffer[64];
        const ssize_t got = ::recv(socket, buffer, sizeof(buffer), 0);
        if (got > 0) {
            answer.append(buffer, got);
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno == EAGAIN && waitFor(socket, POLLIN, answerTimeoutMs))
            continue;
        break;
    }
    return answer == HandOverMessage::acknowledgement ? Role::handedOver : Role::noAnswer;
}

QString SingleInstanceHost::listen()
{
    stopListening();
    const std::optional<sockaddr_un> address = addressOf(m_socketPath);
    if (!address)
        return QStringLiteral("the path is too long for a local socket");
    OwnedSocket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.get() < 0)
        return systemError();

    // Bound in a directory only this user can enter, made user-only there and then moved into
    // place: nobody else can connect in between, even where the socket's directory is shared.
    const QString directory = QFileInfo(m_socketPath).absolutePath();
    QByteArray privateDirectory = QFile::encodeName(directory + QStringLiteral("/.quizmere-socket-XXXXXX"));
    if (!::mkdtemp(privateDirectory.data()))
        return systemError();
    const QString privatePath = QFile::decodeName(privateDirectory) + QStringLiteral("/s");
    const std::optional<sockaddr_un> privateAddress = addressOf(privatePath);
    QString error;
    if (!privateAddress)
        error = QStringLiteral("the path is too long for a local socket");
    else if (::bind(socket.get(), reinterpret_cast<const sockaddr *>(&*privateAddress), sizeof(*privateAddress)) != 0
             || ::chmod(privateAddress->sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(socket.get(), SOMAXCONN) != 0
             // Nobody answered: whatever lies at the path is left over from an instance that ended.
             || ::rename(privateAddress->sun_path, address->sun_path) != 0)
        error = systemError();
    if (privateAddress && !error.isEmpty())
        ::unlink(privateAddress->sun_path);
    ::rmdir(privateDirectory.constData());
    if (!error.isEmpty())
        return error;

    m_listener = socket.release();
    m_listenNotifier = new QSocketNotifier(m_listener, QSocketNotifier::Read, this);
    connect(m_listenNotifier, &QSocketNotifier::activated, this, &SingleInstanceHost::accept);
    return QString();
}

void SingleInstanceHost::stopListening()
{
    if (m_listener < 0)
        return;
    delete m_listenNotifier;
    m_listenNotifier = nullptr;
    ::close(m_listener);
    m_listener = -1;
    QFile::remove(m_socketPath);
}

void SingleInstanceHost::accept()
{
    for (;;) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        auto *client = new Client(fd, this);
        connect(&client->notifier(), &QSocketNotifier::activated, client, [this, client] { readFrom(client); });
        // A peer that connects and never finishes its message is dropped.
        QTimer::singleShot(clientIdleTimeoutMs, client, [client] { client->deleteLater(); });
    }
}

void SingleInstanceHost::readFrom(Client *client)
{
    QByteArray &received = client->received();
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t got = ::recv(client->fd(), buffer, sizeof(buffer), 0);
        if (got > 0) {
            received.append(buffer, got);
            if (received.contains('\n') || received.size() > HandOverMessage::maximumSize)
                break;
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno == EAGAIN)
            return; // more comes later
        // Closed, or failed, before the line was complete.
        client->notifier().setEnabled(false);
        client->deleteLater();
        return;
    }
    client->notifier().setEnabled(false);
    client->deleteLater();
    const qsizetype end = received.indexOf('\n');
    if (end < 0 || end > HandOverMessage::maximumSize) {
        qDebug() << "single instance: ignored a message above" << HandOverMessage::maximumSize << "bytes";
        return;
    }
    const std::optional<QStringList> paths = HandOverMessage::decode(received.first(end));
    if (!paths) {
        qDebug() << "single instance: ignored a message that is not a list of paths";
        return;
    }
    // The acknowledgement is a few bytes: it fits into the socket's buffer at once.
    (void)::send(client->fd(), HandOverMessage::acknowledgement.constData(),
                 size_t(HandOverMessage::acknowledgement.size()), MSG_NOSIGNAL);
    emit pathsReceived(*paths);
}
