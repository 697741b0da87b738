/*
 * Feeds raw HTTP bytes to RequestFramer under small limits and checks which targets come out, or
 * which status refuses the stream. The accepting test cuts one stream into chunks of several
 * sizes, and each size must give the same targets. The refusing test hands over a whole stream per
 * row and then checks that the refusal lasts.
 */
#include "server/RequestFramer.h"

#include <QtTest>

namespace {

RequestFramer::Limits smallLimits()
{
    RequestFramer::Limits limits;
    // Low enough for short rows to pass them: an announced body of 101 bytes, and a head of more
    // than 300 bytes.
    limits.maxHeadBytes = 256;
    limits.maxBodyBytes = 100;
    return limits;
}

} // namespace

class TestRequestFramer : public QObject
{
    Q_OBJECT

private slots:
    void keepsTargetsAcrossSplitsAndBodies_data();
    void keepsTargetsAcrossSplitsAndBodies();
    void refuses_data();
    void refuses();
};

void TestRequestFramer::keepsTargetsAcrossSplitsAndBodies_data()
{
    QTest::addColumn<int>("chunkSize");
    // Larger than the stream, so the feeding loop runs once with all of it.
    QTest::newRow("whole") << 100000;
    QTest::newRow("byte by byte") << 1;
    QTest::newRow("three bytes") << 3;
    QTest::newRow("seventeen bytes") << 17;
}

void TestRequestFramer::keepsTargetsAcrossSplitsAndBodies()
{
    QFETCH(int, chunkSize);
    // Two requests on one connection; the first body looks like a request line.
    const QByteArray stream = "POST //login HTTP/1.1\r\nHost: x\r\nContent-Length: 30\r\n\r\n"
                              "GET /fake HTTP/1.1\r\n\r\n12345678"
                              "\r\nGET /images/A/b%20c.jpg?x=1 HTTP/1.1\nHost: x\n\n";
    RequestFramer framer(smallLimits());
    // mid() shortens the last chunk. The 22 bytes of the fake head and the 8 digits make up the 30
    // bytes of body. The empty line after them is skipped, and the second request ends its lines
    // with a bare LF.
    for (qsizetype i = 0; i < stream.size(); i += chunkSize)
        QVERIFY(!framer.feed(stream.mid(i, chunkSize)));
    QCOMPARE(framer.takeTarget(), QByteArray("//login"));
    QCOMPARE(framer.takeTarget(), QByteArray("/images/A/b%20c.jpg?x=1"));
    // A third target would mean that the body had been read as a request.
    QVERIFY(!framer.takeTarget());
    QVERIFY(!framer.refused());
}

void TestRequestFramer::refuses_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<int>("status");
    // Refused on the announced length alone; no body byte is sent.
    QTest::newRow("body over the limit") << QByteArray("POST /login HTTP/1.1\r\nContent-Length: 101\r\n\r\n") << 413;
    QTest::newRow("chunked") << QByteArray("POST /login HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n") << 411;
    QTest::newRow("two lengths") << QByteArray("POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n") << 400;
    QTest::newRow("negative length") << QByteArray("POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n") << 400;
    QTest::newRow("no version") << QByteArray("GET /\r\n\r\n") << 400;
    QTest::newRow("HTTP/2 line") << QByteArray("GET / HTTP/2.0\r\n\r\n") << 400;
    QTest::newRow("header without colon") << QByteArray("GET / HTTP/1.1\r\nbroken\r\n\r\n") << 400;
    QTest::newRow("head never ends") << QByteArray("GET / HTTP/1.1\r\nX: " + QByteArray(300, 'x')) << 431;
}

void TestRequestFramer::refuses()
{
    QFETCH(QByteArray, stream);
    QFETCH(int, status);
    RequestFramer framer(smallLimits());
    const auto refusal = framer.feed(stream);
    QVERIFY(refusal);
    QCOMPARE(refusal->status, status);
    QVERIFY(framer.refused());
    // Nothing after a refusal counts.
    QVERIFY(!framer.feed("GET / HTTP/1.1\r\n\r\n"));
    QVERIFY(!framer.takeTarget());
}

QTEST_GUILESS_MAIN(TestRequestFramer)
#include "tst_requestframer.moc"
