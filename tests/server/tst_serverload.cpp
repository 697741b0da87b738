// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServerFixture.h"

#include <QDir>
#include <QFile>
#include <QNetworkReply>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Resident memory of this process in kB, from /proc/self/status.
qint64 residentKb()
{
    // Returns -1 when the file cannot be opened or has no VmRSS line. The caller requires both
    // readings to be above 0, so a missing value fails the test instead of passing as no growth.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // A line such as "VmRSS:    5120 kB" loses its 6-character label, is trimmed to "5120 kB"
        // and gives 5120.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

} // namespace

// Concurrent clients on loopback: every answer must be right, and memory must not keep growing.
// Nothing here measures time.
class TestServerLoad : public QObject
{
    Q_OBJECT

private slots:
    void concurrentLoginsAndImages();

private:
    // Shared by all rounds: finished starts again at 0 in each round, while failed and failures
    // add up until the test checks them at its end.
    struct Totals
    {
        int finished = 0;
        int failed = 0;
        QStringList failures;
    };
    void runRound(ServerFixture &fixture, int clients, int loginsPerClient, int imagesPerClient, Totals &totals);
};

// Queues all requests of all clients first and then runs one event loop until the last answer is
// in. The server's answers are checked in the finished handlers, which count towards expected.
void TestServerLoad::runRound(ServerFixture &fixture, int clients, int loginsPerClient, int imagesPerClient,
                              Totals &totals)
{
    const QByteArray loginBody = ServerFixture::loginBody(QStringLiteral("load@example.com"), QStringLiteral("load1234"));
    // One manager per client, so the clients do not share connections. Declared before the loop
    // and so destroyed after it: the handlers use the loop as context and are already disconnected
    // when the managers take down unfinished replies.
    std::vector<std::unique_ptr<QNetworkAccessManager>> managers;
    int expected = 0;
    QEventLoop loop;
    // An empty wantedBody marks a login, whose answer must be a JSON object with a session cookie;
    // otherwise the body must match byte for byte. reply and wantedBody are captured by value
    // because the handler runs after check has returned.
    auto check = [&](QNetworkReply *reply, const QByteArray &wantedBody) {
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&, reply, wantedBody] {
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const QByteArray body = reply->readAll();
            const bool ok = status == 200 && (wantedBody.isEmpty() ? body.startsWith('{') : body == wantedBody)
                && (!wantedBody.isEmpty() || reply->rawHeader("set-cookie").startsWith("qm_session="));
            if (!ok) {
                ++totals.failed;
                totals.failures << QStringLiteral("%1 -> %2 %3").arg(reply->url().path()).arg(status).arg(reply->errorString());
            }
            reply->deleteLater();
            // Handlers run only inside loop.exec(), when expected has its final value, so the loop
            // cannot quit early.
            if (++totals.finished == expected)
                loop.quit();
        });
    };
    for (int c = 0; c < clients; ++c) {
        managers.push_back(std::make_unique<QNetworkAccessManager>());
        QNetworkAccessManager &manager = *managers.back();
        for (int i = 0; i < loginsPerClient; ++i) {
            QNetworkRequest request(QUrl(fixture.baseUrl() + QStringLiteral("//login")));
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
            // Keeps the session cookie out of the manager's jar, so later requests do not send it.
            // The raw header can still be read.
            request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
            ++expected;
            check(manager.post(request, loginBody), {});
        }
        for (int i = 0; i < imagesPerClient; ++i) {
            // Spreads the clients over the 20 images: with 25 images each, client 1 starts at 25 %
            // 20 = 5.
            const int n = (c * imagesPerClient + i) % 20;
            QNetworkRequest request(QUrl(fixture.baseUrl() + QStringLiteral("/images/LOAD-1/q%1.jpg").arg(n)));
            ++expected;
            // Each image is filled with its own letter, q3 with 'd' for example, so an answer
            // meant for another request is noticed.
            check(manager.get(request), QByteArray(4096, char('a' + n)));
        }
    }
    totals.finished = 0;
    // Ends a stuck round after five minutes; finished then stays below expected and the comparison
    // fails.
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);
    loop.exec();
    QCOMPARE(totals.finished, expected);
}

void TestServerLoad::concurrentLoginsAndImages()
{
    // One account signs in 400 times here: far above what it may in a minute otherwise.
    ServerSettings settings;
    settings.attemptRules.signInsPerAccount = 1000;
    ServerFixture fixture(settings);
    fixture.registerAccount(QStringLiteral("load@example.com"), QStringLiteral("load1234"));
    for (int n = 0; n < 20; ++n) {
        const QString path = QDir(fixture.imagesDirectory()).filePath(QStringLiteral("LOAD-1/q%1.jpg").arg(n));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, char('a' + n)));
    }

    // A first round warms up caches and connection pools; the second is compared with it.
    Totals totals;
    runRound(fixture, 8, 10, 25, totals);
    const qint64 before = residentKb();
    runRound(fixture, 8, 20, 50, totals);
    runRound(fixture, 8, 20, 50, totals);
    const qint64 after = residentKb();

    QVERIFY2(totals.failed == 0, qPrintable(totals.failures.mid(0, 5).join(QLatin1Char('\n'))));
    QVERIFY(before > 0 && after > 0);
    // 560 more requests may not cost more than a generous 64 MB of lasting memory. AddressSanitizer
    // holds freed memory back (its quarantine, 256 MB) to catch late uses, so there the resident
    // size tells nothing of what stays; its leak check looks after that instead.
#if !defined(__SANITIZE_ADDRESS__)
    QVERIFY2(after - before < 64 * 1024, qPrintable(QStringLiteral("RSS grew from %1 kB to %2 kB").arg(before).arg(after)));
#endif
    // One log line per request.
    QCOMPARE(fixture.logLines().size(), 1 + 8 * 35 + 2 * 8 * 70);
}

QTEST_GUILESS_MAIN(TestServerLoad)
#include "tst_serverload.moc"
