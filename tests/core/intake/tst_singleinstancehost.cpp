// SPDX-License-Identifier: GPL-3.0-or-later
#include "DebugLogCapture.h"
#include "support/TestEnvironment.h"

#include "core/intake/HandOverMessage.h"
#include "core/intake/SingleInstanceHost.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What a crashed instance leaves behind: a socket file nobody listens on.
void leaveStaleSocket(const QString &path)
{
    // Closing a bound Unix socket does not unlink its file. Bind, listen and close without unlink
    // therefore leave a file that exists but refuses connections.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // Strictly less, because one byte must remain for the terminating zero. The copy below does
    // not write it; it is there because address was zero-initialised.
    QVERIFY(size_t(name.size()) < sizeof(address.sun_path));
    memcpy(address.sun_path, name.constData(), size_t(name.size()));
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    QCOMPARE(::listen(fd, 1), 0);
    ::close(fd);
    QVERIFY(QFileInfo::exists(path));
}

// Sends bytes as a later start would, without blocking the listening side; gives the answer.
QByteArray send(const QString &socketPath, const QByteArray &bytes)
{
    QLocalSocket client;
    client.connectToServer(socketPath);
    // The host under test lives on this same thread. qWaitFor keeps the event loop turning, so the
    // host can accept and answer while the client waits; a blocking wait would starve it.
    if (!QTest::qWaitFor([&] { return client.state() == QLocalSocket::ConnectedState; }, 3000))
        return "not connected";
    client.write(bytes);
    QByteArray answer;
    (void)QTest::qWaitFor([&] {
        // The host closing the connection marks the end of the answer, so pieces are collected
        // until then. On a timeout the result is ignored and whatever has arrived is returned.
        answer += client.readAll();
        return client.state() == QLocalSocket::UnconnectedState;
    }, 3000);
    // Picks up bytes that became readable after the last pass of the loop, for instance together
    // with the disconnect.
    return answer + client.readAll();
}

} // namespace

// Runs a real host on a socket in a temporary directory of its own and plays the later start
// against it, mostly through send(). Two things are observed: the bytes the client gets back and
// the pathsReceived signals the host emits. In each test the directory is declared before the
// host, so it is destroyed after it and the socket's place exists as long as the host does.
class TestSingleInstanceHost : public QObject
{
    Q_OBJECT

private slots:
    void socketLiesInTheRuntimeDirectoryPerDataDirectory()
    {
        TestEnvironment env;
        QTemporaryDir runtime;
        env.setVariable("XDG_RUNTIME_DIR", runtime.path());
        const QString first = SingleInstanceHost::defaultSocketPath();
        QCOMPARE(QFileInfo(first).absolutePath(), runtime.path());
        // Only the data directory changes while the runtime directory stays, so a different result
        // shows that the data directory takes part in the socket's name. Instances with separate
        // data do not meet on one socket.
        env.setVariable("QUIZMERE_DATA_DIR", env.path(QStringLiteral("other-data")));
        QVERIFY(SingleInstanceHost::defaultSocketPath() != first);
    }

    void receivesTheHandedPathsOnAUserOnlySocket()
    {
        QTemporaryDir runtime;
        SingleInstanceHost host(runtime.filePath(QStringLiteral("q.socket")));
        QCOMPARE(host.start({}), SingleInstanceHost::Role::running);
        QVERIFY(host.isListening());
        const QFile::Permissions permissions = QFileInfo(host.socketPath()).permissions();
        // Tests the read and write bits of group and others; a single one of them fails the check,
        // and the mode is then printed in hexadecimal.
        QVERIFY2(!(permissions & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)),
                 qPrintable(QString::number(int(permissions), 16)));

        QSignalSpy received(&host, &SingleInstanceHost::pathsReceived);
        const QStringList paths{"/home/ann/exam one.axo", "/tmp/b.AXO"};
        QCOMPARE(send(host.socketPath(), HandOverMessage::encode(paths)), HandOverMessage::acknowledgement);
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toStringList(), paths);
    }

    void ignoresWhatIsNotAListOfPaths_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("logged");
        QTest::newRow("text") << QByteArray("open /tmp/a.axo\n") << "not a list of paths";
        QTest::newRow("object") << QByteArray("{\"method\":\"onFileOpened\"}\n") << "not a list of paths";
        QTest::newRow("numbers") << QByteArray("[1,2]\n") << "not a list of paths";
        // Ten bytes over the limit and no line end: the host has to give up by size, since waiting
        // for the newline would let the buffer grow without bound.
        QTest::newRow("endless line") << QByteArray(HandOverMessage::maximumSize + 10, 'x') << "above";
    }

    void ignoresWhatIsNotAListOfPaths()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, logged);
        QTemporaryDir runtime;
        SingleInstanceHost host(runtime.filePath(QStringLiteral("q.socket")));
        host.start({});
        QSignalSpy received(&host, &SingleInstanceHost::pathsReceived);
        {
            DebugLogCapture log;
            // An empty answer means that the client did connect, as send() otherwise returns "not
            // connected", but got no acknowledgement. The sender can thus tell a refused message
            // from an accepted one.
            QCOMPARE(send(host.socketPath(), bytes), QByteArray());
            QVERIFY2(log.lines().join(u'\n').contains(logged), qPrintable(log.lines().join(u'\n')));
        }
        QCOMPARE(received.count(), 0);
        // Still serving.
        QCOMPARE(send(host.socketPath(), HandOverMessage::encode({"/a.axo"})), HandOverMessage::acknowledgement);
        QCOMPARE(received.count(), 1);
    }

    void aPeerThatLeavesMidMessageIsForgotten()
    {
        QTemporaryDir runtime;
        SingleInstanceHost host(runtime.filePath(QStringLiteral("q.socket")));
        host.start({});
        QSignalSpy received(&host, &SingleInstanceHost::pathsReceived);
        {
            QLocalSocket client;
            client.connectToServer(host.socketPath());
            // The blocking waits work here although the host's event loop stands still: the system
            // queues the connection on the listening socket and buffers the bytes until the host
            // gets to them.
            QVERIFY(client.waitForConnected(3000));
            // Neither the closing bracket nor the line end is sent. Leaving the block destroys the
            // client and with it the connection.
            client.write("[\"/half");
            QVERIFY(client.waitForBytesWritten(3000));
        }
        // Gives the host's event loop time to see both the half message and the disconnect;
        // without it the zero count below would prove nothing.
        QTest::qWait(50);
        QCOMPARE(received.count(), 0);
        QCOMPARE(send(host.socketPath(), HandOverMessage::encode({"/a.axo"})), HandOverMessage::acknowledgement);
        QCOMPARE(received.count(), 1);
    }

    void aLaterStartHandsOverAndEnds()
    {
        QTemporaryDir runtime;
        const QString path = runtime.filePath(QStringLiteral("q.socket"));
        SingleInstanceHost running(path);
        QCOMPARE(running.start({}), SingleInstanceHost::Role::running);
        QSignalSpy received(&running, &SingleInstanceHost::pathsReceived);
        // The later start waits for the answer: it runs on a thread of its own while this one
        // serves.
        QFuture<SingleInstanceHost::Role> later = QtConcurrent::run([path] {
            // The second host is created, used and destroyed on the worker thread, because its
            // socket objects belong to the thread that makes them. The path is captured by value
            // for the same reason of independence.
            SingleInstanceHost second(path);
            return second.start({QStringLiteral("/exams/b.axo")});
        });
        // Waiting with a running event loop lets the first host answer. Asking for later.result()
        // straight away would block this thread, and the second start would wait for an answer
        // that cannot come.
        QVERIFY(QTest::qWaitFor([&] { return later.isFinished(); }, 5000));
        QCOMPARE(later.result(), SingleInstanceHost::Role::handedOver);
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toStringList(), QStringList{QStringLiteral("/exams/b.axo")});
        QVERIFY(running.isListening());
    }

    void aPathTooLongForASocketLeavesTheProgramAlone()
    {
        QTemporaryDir runtime;
        // The file name alone has 120 + 7 = 127 characters, more than the 108 bytes that a Unix
        // socket address holds on Linux, whatever the temporary directory is called.
        SingleInstanceHost host(runtime.filePath(QString(120, u'x') + QStringLiteral(".socket")));
        DebugLogCapture log;
        // Failing to listen does not stop the start: the role is still running, only without a
        // socket for later starts to reach.
        QCOMPARE(host.start({}), SingleInstanceHost::Role::running);
        QVERIFY(!host.isListening());
        QVERIFY2(log.lines().join(u'\n').contains(QStringLiteral("too long")), qPrintable(log.lines().join(u'\n')));
    }

    void takesOverTheSocketOfACrashedInstance()
    {
        QTemporaryDir runtime;
        const QString path = runtime.filePath(QStringLiteral("q.socket"));
        leaveStaleSocket(path);
        SingleInstanceHost host(path);
        // There is a path to hand over and a socket file to try, but nobody answers behind it. The
        // host must therefore take the running role instead of reporting handedOver.
        QCOMPARE(host.start({"/a.axo"}), SingleInstanceHost::Role::running);
        QVERIFY(host.isListening());
        QSignalSpy received(&host, &SingleInstanceHost::pathsReceived);
        // An empty list is a valid message, as from a later start without files: it is
        // acknowledged and still emits the signal once.
        QCOMPARE(send(path, HandOverMessage::encode({})), HandOverMessage::acknowledgement);
        QCOMPARE(received.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstanceHost)
#include "tst_singleinstancehost.moc"
