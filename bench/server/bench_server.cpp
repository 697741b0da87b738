// SPDX-License-Identifier: GPL-3.0-or-later
// The bundled server on loopback, clients in the same process:
//   - logins per second with 1, 2 and 4 worker threads, on SQLite and on a PostgreSQL of its
//     own (each login is one scrypt check), beside the scrypt check alone on one thread;
//   - image downloads per second beside "GET /" (no file) per second;
//   - 4,000 requests pipelined on one connection: time, and this process's memory;
//   - 200 clients that stop half-way through a 1 MiB body: this process's memory;
//   - one client's requests while 1,000 idle connections are open, beside the same without them;
//   - 50 clients downloading one large picture (200 MB) at once: this process's memory before
//     and at its highest meanwhile, beside the time of one such download alone;
//   - alone, with --pictures-beside-sign-ins [loops] [GETs]: a picture GET's latency while
//     60 clients sign in without pause, beside the same GET on an idle server;
//   - alone, with --look-ups [count]: /hasuser for a taken address beside a free one.
// Run by hand, niced: bench_server [requests] [clients] [picture MB]

#include "core/app/AppSettings.h"
#include "core/common/Common.h"
#include "server/DescriptorLimit.h"
#include "server/PasswordHasher.h"
#include "server/QuizmereServer.h"

#ifdef QUIZMERE_BENCH_POSTGRES
#include "PostgresInstance.h"
#endif

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>


namespace {

// Server and clients share one process: BenchServer starts a QuizmereServer on a loopback port,
// and the clients are either network access managers driven by run or raw sockets. Timings travel
// as Outcome or Downloads; report prints them and returns a rate, which main passes on as the
// reference for a later series. Memory is read for the whole process, so the clients' own buffers
// are part of every figure. The raw-socket tests that block in waitFor calls run no event loop
// meanwhile, so they need a server that answers from another thread.
struct Outcome
{
    int failed = 0;
    double seconds = 0;
};

// Sends `requests` requests spread over `clients` managers, all at once, and waits for all.
template<typename Send>
Outcome run(int requests, int clients, Send send)
{
    // A manager keeps its own connections, by default at most six at a time to one host over
    // HTTP/1.1. Requests beyond that wait in the manager, and their waiting is part of the
    // measured time.
    std::vector<std::unique_ptr<QNetworkAccessManager>> managers;
    for (int c = 0; c < clients; ++c)
        managers.push_back(std::make_unique<QNetworkAccessManager>());
    QEventLoop loop;
    Outcome outcome;
    int finished = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < requests; ++i) {
        // Requests are dealt out in turn: 400 requests over 8 clients give each manager 50. Both
        // counts must be at least 1, as the index is taken modulo clients and only a finished
        // reply ends the loop.
        QNetworkReply *reply = send(*managers[size_t(i % clients)], i);
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&, reply] {
            // A reply that never got an HTTP answer has no status attribute, which reads as 0 and
            // so counts as failed too.
            if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
                ++outcome.failed;
            // The reply is still emitting its signal here, so it may only be deleted once control
            // is back in the event loop.
            reply->deleteLater();
            // Failed replies finish as well, so they count here and cannot keep the loop waiting.
            if (++finished == requests)
                loop.quit();
        });
    }
    loop.exec();
    outcome.seconds = double(timer.nsecsElapsed()) / 1e9;
    return outcome;
}

// Everything is printed through this one stream, which keeps the lines in order; a second stream
// on stdout would have a buffer of its own.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Prints the figures of a series of requests, with the rate beside the reference's rate when
// one is given; gives the rate (requests per second).
double report(const QString &what, int requests, const Outcome &outcome, double referenceRate = 0)
{
    // Failed requests are included in the rate, so it should be read together with the failed
    // count: 400 requests in 2 s are 200 per second even if some failed.
    const double rate = requests / outcome.seconds;
    out() << what << ": " << requests << " requests in " << QString::number(outcome.seconds, 'f', 2) << " s, "
          << QString::number(rate, 'f', 0) << " per second, " << outcome.failed << " failed";
    if (referenceRate > 0)
        out() << "; " << QString::number(rate / referenceRate, 'f', 2) << " x the reference's rate";
    out() << "\n";
    out().flush();
    return rate;
}

// The field is passed with its colon. For "VmRSS:" and a line holding 51200 kB, the name is cut
// off, the blanks are trimmed and the first word gives 51200. The result is -1 when the file
// cannot be opened or has no such line.
qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// A server in a temporary directory with one account and one 20 KiB picture.
class BenchServer
{
public:
    explicit BenchServer(int threads, const DatabaseSettings &database = DatabaseSettings(), int maxConnections = 1000)
    {
        ServerSettings settings;
        settings.port = 0;
        settings.dataDirectory = m_dir.path();
        settings.tokenKey = AppSettings::current().tokenKey.toUtf8();
        settings.workerThreads = threads;
        settings.database = database;
        settings.maxConnections = maxConnections;
        settings.attemptRules.registrationsPerClient = 1000;
        settings.attemptRules.signInsPerAccount = 1000000; // every sign-in of the loops costs its hash
        settings.attemptRules.lookupsPerClient = 1000000;
        m_server = std::make_unique<QuizmereServer>(settings, RequestLog([](const QString &) {}));
        m_server->start();

        const QString imagePath = QDir(m_server->settings().imagesDirectory).filePath(QStringLiteral("BENCH/q.jpg"));
        QDir().mkpath(QFileInfo(imagePath).absolutePath());
        QFile image(imagePath);
        image.open(QIODevice::WriteOnly);
        image.write(QByteArray(20 * 1024, 'x'));
        image.close();
        // Registered unless an earlier run on the same database did.
        run(1, 1, [&](QNetworkAccessManager &manager, int) {
            return post(manager, QStringLiteral("//register"),
                        "{\"email\":\"bench@example.com\",\"name\":\"Bench\",\"token\":\"" + password().toUtf8().toBase64()
                            + "\"}");
        });
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server->port()); }
    quint16 port() const { return m_server->port(); }
    QString imagesDirectory() const { return m_server->settings().imagesDirectory; }

    QNetworkReply *post(QNetworkAccessManager &manager, const QString &path, const QByteArray &body) const
    {
        QNetworkRequest request(QUrl(base() + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        return manager.post(request, body);
    }

    Outcome logins(int count, int clients) const
    {
        // The token is made once, before run starts its clock, so encoding it is not part of the
        // login time. Registration sends the plain Base64 text, while a login sends that text
        // passed through EncodeToken.
        const QByteArray token = Common::EncodeToken(QString::fromLatin1(password().toUtf8().toBase64())).toLatin1();
        return run(count, clients, [&](QNetworkAccessManager &manager, int) {
            return post(manager, QStringLiteral("//login"), "{\"email\":\"bench@example.com\",\"token\":\"" + token + "\"}");
        });
    }

    static QString password() { return QStringLiteral("bench1234"); }

private:
    // Members are destroyed in reverse order, so the server goes first, while the directory
    // holding its data still exists. Swapping these two would remove the files under a running
    // server.
    QTemporaryDir m_dir;
    std::unique_ptr<QuizmereServer> m_server;
};

// Each thread count gets a new server, and its setup is over before logins are timed. The printed
// factor sets the login rate against one thread checking scrypt: 75 logins per second beside 25
// checks is 3.00.
void loginsPerThreads(const QString &label, int logins, int clients, const DatabaseSettings &database, double scryptRate)
{
    for (const int threads : {1, 2, 4}) {
        BenchServer server(threads, database);
        report(QStringLiteral("logins, %1, %2 thread(s)").arg(label).arg(threads), logins, server.logins(logins, clients),
               scryptRate);
    }
}

double scryptAlone(int count)
{
    const PasswordHasher hasher;
    // The hash to check against is made before the timer starts, so only verify is timed.
    const QString stored = hasher.hash(BenchServer::password());
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i)
        hasher.verify(BenchServer::password(), stored);
    return report(QStringLiteral("reference: scrypt check alone, one thread"), count, Outcome{0, double(timer.nsecsElapsed()) / 1e9});
}

// Counts complete answers in a byte stream of HTTP/1.1 answers with Content-Length.
int countAnswers(const QByteArray &bytes)
{
    // Counting starts from the first byte on every call, so callers can append to their buffer and
    // ask again. An answer counts only once its whole body is there; a partial one at the end is
    // left for a later call. The header name is matched exactly, capitals included.
    int count = 0;
    qsizetype at = 0;
    while (true) {
        const qsizetype headEnd = bytes.indexOf("\r\n\r\n", at);
        if (headEnd < 0)
            return count;
        const qsizetype lengthAt = bytes.indexOf("Content-Length: ", at);
        // The header name with its colon and blank is 16 characters long. If it starts at 20 and
        // its line ends at 38, 38 - 20 - 16 leaves 2 digits to read.
        const qint64 length = bytes.mid(lengthAt + 16, bytes.indexOf("\r\n", lengthAt) - lengthAt - 16).toLongLong();
        if (bytes.size() < headEnd + 4 + length)
            return count;
        ++count;
        // The next answer begins after the 4 bytes of the blank line and the body: a head ending
        // at 80 with a length of 11 puts it at 95.
        at = headEnd + 4 + length;
    }
}

void pipelined(const BenchServer &server, int count)
{
    // All requests are built before the first memory reading, so their text, 27 bytes each or
    // 108,000 for 4,000, is already in the "before" figure.
    QByteArray stream;
    for (int i = 0; i < count; ++i)
        stream += "GET / HTTP/1.1\r\nHost: x\r\n\r\n";
    const qint64 before = statusKb("VmRSS:");
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    socket.waitForConnected(5000);
    QElapsedTimer timer;
    timer.start();
    socket.write(stream);
    QByteArray received;
    // The wait also sends what write has only buffered. The loop gives up after 10 seconds without
    // new data, and the printed line then shows fewer answers than requests.
    while (countAnswers(received) < count && socket.waitForReadyRead(10000))
        received += socket.readAll();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const int answered = countAnswers(received);
    // VmHWM is the highest memory since the process started, not just during this test, so
    // anything larger that ran earlier would show up as this peak.
    out() << "pipelined: " << count << " requests on one connection in " << QString::number(seconds, 'f', 2) << " s, "
          << answered << " answered; process memory " << before / 1024 << " MB before, "
          << statusKb("VmRSS:") / 1024 << " MB after, peak " << statusKb("VmHWM:") / 1024 << " MB ("
          << QString::number(double(statusKb("VmHWM:")) / double(before), 'f', 2) << " x before)\n";
    out().flush();
}

// GET / one after another on one kept-alive connection.
Outcome sequentialRoots(const BenchServer &server, int count)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    socket.waitForConnected(5000);
    Outcome outcome;
    QElapsedTimer timer;
    timer.start();
    // The next request goes out only after the previous answer is complete, so the time is the sum
    // of single round trips and the buffer never holds part of another answer.
    for (int i = 0; i < count; ++i) {
        socket.write("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
        QByteArray received;
        while (countAnswers(received) < 1 && socket.waitForReadyRead(10000))
            received += socket.readAll();
        // After a wait that timed out the buffer may be empty, which fails this test as well.
        if (!received.startsWith("HTTP/1.1 200"))
            ++outcome.failed;
    }
    outcome.seconds = double(timer.nsecsElapsed()) / 1e9;
    return outcome;
}

void idleConnections(int idleCount, int requests)
{
    // The limit leaves 100 places beyond the idle connections, so the timed client is not turned
    // away: 1,100 for 1,000 idle ones.
    BenchServer server(4, DatabaseSettings(), idleCount + 100);
    // Measured on the same server before any idle connection exists, so the later ratio shows only
    // what those connections add.
    const double alone = report(QStringLiteral("reference: one client, no idle connections"), requests, sequentialRoots(server, requests));
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    int connected = 0;
    for (int i = 0; i < idleCount; ++i) {
        // The address changes every 50 sockets: socket 999 gives 999 / 50 = 19, so 1,000 sockets
        // use 20 addresses. The third number of the address moves on after 250 of them, which
        // keeps the last one in range.
        auto socket = std::make_unique<QTcpSocket>();
        // Many client addresses, as many clients would have: 50 connections each.
        socket->bind(QHostAddress(QStringLiteral("127.0.%1.%2").arg(1 + i / 50 / 250).arg(1 + (i / 50) % 250)), 0);
        socket->connectToHost(QHostAddress::LocalHost, server.port());
        if (socket->waitForConnected(5000))
            ++connected;
        // The vector holds the sockets open until the function returns; without it each would
        // close at the end of its turn. It is declared after the server, so the clients close
        // before the server stops.
        idle.push_back(std::move(socket));
    }
    const Outcome busy = sequentialRoots(server, requests);
    report(QStringLiteral("one client beside %1 idle connections").arg(connected), requests, busy, alone);
}

// Clients that declare 1 MiB bodies and stop half-way: what the server keeps of them.
void unfinishedBodies(const BenchServer &server, int count)
{
    // If the server kept every byte received, 200 clients at half a MiB each would add about 100
    // MiB, which is the size to compare the printed growth with.
    const qint64 before = statusKb("VmRSS:");
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    const QByteArray half(512 * 1024, 'a');
    for (int i = 0; i < count; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->bind(QHostAddress(QStringLiteral("127.0.2.%1").arg(1 + i / 50)), 0);
        socket->connectToHost(QHostAddress::LocalHost, server.port());
        // A socket that did not connect is dropped here, so the printed number of clients covers
        // only those that did.
        if (!socket->waitForConnected(5000))
            continue;
        // The head promises 1,048,576 bytes and 524,288 follow, so the server is left waiting for
        // the rest while the socket stays open.
        socket->write("POST //hasuser HTTP/1.1\r\nHost: x\r\nContent-Length: 1048576\r\n\r\n" + half);
        clients.push_back(std::move(socket));
    }
    // write only fills the socket's own buffer. Until that is sent, the waiting half bodies would
    // be counted as memory of the clients.
    for (auto &socket : clients)
        socket->waitForBytesWritten(2000);
    // Sent bytes may still be on their way through the kernel, so the server gets half a second to
    // read them before memory is measured.
    QThread::msleep(500);
    const qint64 open = statusKb("VmRSS:");
    out() << "unfinished bodies: " << clients.size() << " clients stopped half-way through 1 MiB; process memory "
          << before / 1024 << " MB before, " << open / 1024 << " MB with them open ("
          << QString::number(double(open) / double(before), 'f', 2) << " x before)\n";
    out().flush();
}

// `clients` raw connections each download the picture and throw the bytes away as they come,
// so that what the process holds is the server's part. Gives the seconds and the highest RSS.
struct Downloads
{
    double seconds = 0;
    qint64 peakKb = 0;
    int complete = 0;
};

// All downloads run in one event loop, which ends when the last connection has closed. The
// handlers refer to local variables here, which is sound because the loop finishes before any of
// them goes away.
Downloads downloadAtOnce(quint16 port, const QByteArray &target, qint64 size, int clients)
{
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    // Sized once and never grown, so each handler can add to its own entry by index.
    std::vector<qint64> received(size_t(clients), 0);
    Downloads outcome;
    int open = clients;
    QEventLoop loop;
    QTimer sampler;
    // Memory is sampled because the kernel's own peak value would still hold the highest point of
    // earlier tests. The timer shares the loop with the downloads, so a short spike between two
    // samples can be missed.
    QObject::connect(&sampler, &QTimer::timeout, &loop, [&] { outcome.peakKb = qMax(outcome.peakKb, statusKb("VmRSS:")); });
    sampler.start(50);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < clients; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        QTcpSocket *raw = socket.get();
        // Spread over client addresses, 40 each, as many clients would be.
        raw->bind(QHostAddress(QStringLiteral("127.0.3.%1").arg(1 + i / 40)), 0);
        QObject::connect(raw, &QTcpSocket::connected, raw, [raw, target] {
            raw->write("GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        });
        QObject::connect(raw, &QTcpSocket::readyRead, raw, [raw, &received, i] { received[size_t(i)] += raw->readAll().size(); });
        // Each request asks the server to close the connection after its answer, and that close is
        // what counts a download as over.
        QObject::connect(raw, &QTcpSocket::disconnected, &loop, [&] {
            if (--open == 0)
                loop.quit();
        });
        // A connection that never came about sends no disconnected signal, so it is counted here,
        // or the loop would wait for it for good. The server closing after its answer also arrives
        // as an error, but is left to the handler above.
        QObject::connect(raw, &QTcpSocket::errorOccurred, &loop, [&, raw](QAbstractSocket::SocketError error) {
            if (error != QAbstractSocket::RemoteHostClosedError && raw->state() == QAbstractSocket::UnconnectedState
                && --open == 0)
                loop.quit();
        });
        raw->connectToHost(QHostAddress::LocalHost, port);
        sockets.push_back(std::move(socket));
    }
    loop.exec();
    outcome.seconds = double(timer.nsecsElapsed()) / 1e9;
    // One last sample, so a download that took less than the 50 ms interval still has a reading.
    outcome.peakKb = qMax(outcome.peakKb, statusKb("VmRSS:"));
    for (const qint64 bytes : received) {
        // The received bytes include the answer's head, so a whole download is larger than the
        // picture: 200,000,000 bytes of body with a 150 byte head make 200,000,150.
        if (bytes > size)
            ++outcome.complete;
    }
    return outcome;
}

// The single download runs first, as the reference for the time of many at once. Were each of 50
// answers held in memory whole, 200 MB each would come to 10 GB, so the peak shows how far the
// server streams the file.
void largePicture(const BenchServer &server, qint64 megabytes, int clients)
{
    const qint64 size = megabytes * 1000 * 1000;
    const QString path = QDir(server.imagesDirectory()).filePath(QStringLiteral("BENCH/large.jpg"));
    {
        // The inner block closes the file, which writes out its buffer before the first client
        // asks for it.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        const QByteArray block(1024 * 1024, 'p');
        // The last block is cut to fit: 200,000,000 bytes take 190 full blocks and then 770,560
        // bytes.
        for (qint64 written = 0; written < size; written += block.size())
            file.write(block.constData(), qMin<qint64>(block.size(), size - written));
    }
    const qint64 before = statusKb("VmRSS:");
    const Downloads alone = downloadAtOnce(server.port(), "/images/BENCH/large.jpg", size, 1);
    out() << "reference: one client downloading a " << megabytes << " MB picture: "
          << QString::number(alone.seconds, 'f', 2) << " s\n";
    const Downloads many = downloadAtOnce(server.port(), "/images/BENCH/large.jpg", size, clients);
    out() << clients << " clients downloading a " << megabytes << " MB picture at once: "
          << QString::number(many.seconds, 'f', 2) << " s, " << many.complete << " complete; process memory "
          << before / 1024 << " MB before, at most " << many.peakKb / 1024 << " MB meanwhile ("
          << QString::number(double(many.peakKb) / double(before), 'f', 2) << " x before); time "
          << QString::number(many.seconds / alone.seconds, 'f', 2) << " x one client alone\n";
    out().flush();
    QFile::remove(path);
}

// Picture GETs one after another on one kept-alive connection, from a thread of their own so
// that the sign-in loops on the main thread never delay them on the client's side. Gives the
// latency of each in microseconds.
class PictureProbe : public QThread
{
public:
    PictureProbe(quint16 port, int count)
        : m_port(port)
        , m_count(count)
    {
    }

    QList<qint64> latencies;
    int failed = 0;

protected:
    void run() override
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        socket.waitForConnected(5000);
        for (int i = 0; i < m_count; ++i) {
            QElapsedTimer timer;
            timer.start();
            socket.write("GET /images/BENCH/q.jpg HTTP/1.1\r\nHost: x\r\n\r\n");
            QByteArray received;
            while (countAnswers(received) < 1 && socket.waitForReadyRead(10000))
                received += socket.readAll();
            latencies << timer.nsecsElapsed() / 1000;
            if (!received.startsWith("HTTP/1.1 200"))
                ++failed;
            QThread::msleep(5);
        }
    }

private:
    quint16 m_port;
    int m_count;
};

struct Latency
{
    double medianMs = 0;
    double maxMs = 0;
    int failed = 0;
};

Latency probePictures(quint16 port, int count)
{
    PictureProbe probe(port, count);
    probe.start();
    // The main thread's event loop keeps running for whatever else is going on meanwhile.
    QEventLoop loop;
    QObject::connect(&probe, &QThread::finished, &loop, &QEventLoop::quit);
    loop.exec();
    probe.wait();
    QList<qint64> sorted = probe.latencies;
    std::sort(sorted.begin(), sorted.end());
    Latency latency;
    latency.failed = probe.failed;
    if (!sorted.isEmpty()) {
        latency.medianMs = double(sorted[sorted.size() / 2]) / 1000;
        latency.maxMs = double(sorted.last()) / 1000;
    }
    return latency;
}

// `loops` clients that each sign in again as soon as their last answer came, until stopped.
class SignInLoops
{
public:
    SignInLoops(const BenchServer &server, int loops)
        : m_server(server)
        , m_token(Common::EncodeToken(QString::fromLatin1(BenchServer::password().toUtf8().toBase64())).toLatin1())
    {
        for (int i = 0; i < loops; ++i) {
            m_managers.push_back(std::make_unique<QNetworkAccessManager>());
            next(*m_managers.back());
        }
    }

    ~SignInLoops()
    {
        m_stopped = true;
        // Let the answers under way arrive, so that nothing is left for the server's end.
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            if (m_running == 0)
                loop.quit();
        });
        m_idle = [&] { loop.quit(); };
        if (m_running > 0)
            loop.exec();
    }

    int answered = 0;
    int succeeded = 0;

private:
    void next(QNetworkAccessManager &manager)
    {
        ++m_running;
        QNetworkReply *reply = m_server.post(manager, QStringLiteral("//login"),
                                             "{\"email\":\"bench@example.com\",\"token\":\"" + m_token + "\"}");
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, &manager] {
            ++answered;
            if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200)
                ++succeeded;
            reply->deleteLater();
            --m_running;
            if (!m_stopped)
                next(manager);
            else if (m_running == 0 && m_idle)
                m_idle();
        });
    }

    const BenchServer &m_server;
    QByteArray m_token;
    std::vector<std::unique_ptr<QNetworkAccessManager>> m_managers;
    bool m_stopped = false;
    int m_running = 0;
    std::function<void()> m_idle;
};

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A picture GET while `loops` clients sign in without pause, beside the same GET on an idle
// server. Every sign-in succeeds (the limits are raised), so each one costs a password hash.
void picturesBesideSignIns(int loops, int gets)
{
    BenchServer server(4);
    const Latency idle = probePictures(server.port(), gets);
    out() << "reference: picture GET on an idle server: median " << QString::number(idle.medianMs, 'f', 3) << " ms, max "
          << QString::number(idle.maxMs, 'f', 3) << " ms (" << gets << " GETs, " << idle.failed << " failed)\n";
    out().flush();
    QElapsedTimer timer;
    timer.start();
    SignInLoops signIns(server, loops);
    waitMs(500); // every loop under way
    const Latency busy = probePictures(server.port(), gets);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    out() << "picture GET beside " << loops << " sign-in loops: median " << QString::number(busy.medianMs, 'f', 3)
          << " ms, max " << QString::number(busy.maxMs, 'f', 3) << " ms (" << gets << " GETs, " << busy.failed
          << " failed); " << QString::number(busy.medianMs / idle.medianMs, 'f', 1) << " x the idle median; "
          << signIns.answered << " sign-ins answered in " << QString::number(seconds, 'f', 1) << " s, "
          << signIns.succeeded << " signed in\n";
    out().flush();
}

// /hasuser for a taken and for a free address, alternately on one kept-alive connection: the
// medians should not tell them apart.
void lookUpTimes(int count)
{
    BenchServer server(4);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    socket.waitForConnected(5000);
    QList<qint64> times[2];
    int failed = 0;
    for (int i = 0; i < 2 * count; ++i) {
        const QByteArray body = i % 2 == 0 ? QByteArray("{\"email\":\"bench@example.com\"}")
                                           : QByteArray("{\"email\":\"free@example.com\"}");
        QElapsedTimer timer;
        timer.start();
        socket.write("POST //hasuser HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: "
                     + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        QByteArray received;
        while (countAnswers(received) < 1 && socket.waitForReadyRead(10000))
            received += socket.readAll();
        times[i % 2] << timer.nsecsElapsed() / 1000;
        if (!received.startsWith("HTTP/1.1 200") || !received.endsWith(i % 2 == 0 ? "true" : "false"))
            ++failed;
    }
    for (QList<qint64> &list : times)
        std::sort(list.begin(), list.end());
    const double taken = double(times[0][count / 2]) / 1000;
    const double free = double(times[1][count / 2]) / 1000;
    out() << "reference: /hasuser for a free address: median " << QString::number(free, 'f', 3) << " ms\n"
          << "/hasuser for a taken address: median " << QString::number(taken, 'f', 3) << " ms ("
          << count << " each, " << failed << " failed); " << QString::number(taken / free, 'f', 2)
          << " x the free address's\n";
    out().flush();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    raiseDescriptorLimit();
    const QStringList arguments = QCoreApplication::arguments();
    const int requests = arguments.value(1, QStringLiteral("400")).toInt();
    const int clients = arguments.value(2, QStringLiteral("8")).toInt();
    const int logins = qMax(8, requests / 4);
    const qint64 pictureMegabytes = arguments.value(3, QStringLiteral("200")).toLongLong();
    if (arguments.value(1) == QLatin1String("--pictures-beside-sign-ins")) {
        picturesBesideSignIns(arguments.value(2, QStringLiteral("60")).toInt(), arguments.value(3, QStringLiteral("200")).toInt());
        return 0;
    }
    if (arguments.value(1) == QLatin1String("--look-ups")) {
        lookUpTimes(arguments.value(2, QStringLiteral("400")).toInt());
        return 0;
    }

    {
        BenchServer server(4);
        const Outcome images = run(requests, clients, [&](QNetworkAccessManager &manager, int) {
            return manager.get(QNetworkRequest(QUrl(server.base() + QStringLiteral("/images/BENCH/q.jpg"))));
        });
        const double roots = report(QStringLiteral("reference: GET / (no file)"), requests,
                                    run(requests, clients, [&](QNetworkAccessManager &manager, int) {
                                        return manager.get(QNetworkRequest(QUrl(server.base() + QStringLiteral("/"))));
                                    }));
        report(QStringLiteral("images (20 KiB)"), requests, images, roots);
        pipelined(server, 4000);
        unfinishedBodies(server, 200);
    }
    {
        BenchServer server(4);
        largePicture(server, pictureMegabytes, 50);
    }
    idleConnections(1000, requests);

    const double scrypt = scryptAlone(qMax(4, logins / 4));
    loginsPerThreads(QStringLiteral("SQLite"), logins, clients, DatabaseSettings(), scrypt);
#ifdef QUIZMERE_BENCH_POSTGRES
    if (PostgresInstance *postgres = PostgresInstance::shared(); postgres && postgres->createDatabase(QStringLiteral("bench"))) {
        loginsPerThreads(QStringLiteral("PostgreSQL"), logins, clients, postgres->settings(QStringLiteral("bench")), scrypt);
    } else {
        out() << "logins on PostgreSQL: skipped, " << PostgresInstance::unavailableReason() << "\n";
    }
#else
    out() << "logins on PostgreSQL: skipped, built without the tests\n";
#endif
    return 0;
}
