#include "ServerFixture.h"

#include "server/DemoData.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray get(const QByteArray &target)
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

} // namespace

class TestImageServer : public QObject
{
    Q_OBJECT

private slots:
    void servesImageFiles_data();
    void servesImageFiles();
    void refusesPathsLeadingOut_data();
    void refusesPathsLeadingOut();
    void servesWhatTheImportAsksFor();
    void onlyGetIsAllowed();
    void demoServesExamplePictures();

private:
    void prepare(ServerFixture &fixture);
};

void TestImageServer::prepare(ServerFixture &fixture)
{
    const QDir images(fixture.imagesDirectory());
    writeFile(images.filePath("EX-101/q1.jpg"), "first picture");
    writeFile(images.filePath("EX-101/img/q2.jpg"), "second picture");
    writeFile(images.filePath("EX-101/my pic.jpg"), "picture with a space");
    // Outside the image directory: the account database lies there too.
    const QString outside = QDir(fixture.server().settings().dataDirectory).filePath("secret.txt");
    writeFile(outside, "secret");
    QVERIFY(QFile::link(outside, images.filePath("EX-101/link.jpg")));
    QVERIFY(QFile::link(fixture.server().settings().dataDirectory, images.filePath("EX-101/out")));
    // A link that stays inside is fine.
    QVERIFY(QFile::link(images.filePath("EX-101/q1.jpg"), images.filePath("EX-101/inside.jpg")));
}

void TestImageServer::servesImageFiles_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("file") << QByteArray("/images/EX-101/q1.jpg") << QByteArray("first picture");
    QTest::newRow("subdirectory") << QByteArray("/images/EX-101/img/q2.jpg") << QByteArray("second picture");
    QTest::newRow("encoded space") << QByteArray("/images/EX-101/my%20pic.jpg") << QByteArray("picture with a space");
    QTest::newRow("doubled slashes") << QByteArray("//images//EX-101//q1.jpg") << QByteArray("first picture");
    QTest::newRow("link inside") << QByteArray("/images/EX-101/inside.jpg") << QByteArray("first picture");
}

void TestImageServer::servesImageFiles()
{
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, expected);
    ServerFixture fixture;
    prepare(fixture);
    const auto answer = fixture.raw(get(target));
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.body, expected);
}

void TestImageServer::refusesPathsLeadingOut_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    QTest::newRow("missing file") << QByteArray("/images/EX-101/none.jpg") << 404;
    QTest::newRow("directory") << QByteArray("/images/EX-101/img") << 404;
    QTest::newRow("unique code only") << QByteArray("/images/EX-101") << 404;
    QTest::newRow("dot dot") << QByteArray("/images/../accounts.sqlite") << 400;
    QTest::newRow("dot dot deeper") << QByteArray("/images/EX-101/../../secret.txt") << 400;
    QTest::newRow("single dot") << QByteArray("/images/./EX-101/q1.jpg") << 400;
    QTest::newRow("encoded dot dot") << QByteArray("/images/%2e%2e/secret.txt") << 400;
    QTest::newRow("encoded slash") << QByteArray("/images/EX-101%2F..%2F..%2Fsecret.txt") << 400;
    QTest::newRow("encoded backslash") << QByteArray("/images/EX-101/..%5C..%5Csecret.txt") << 400;
    QTest::newRow("raw backslash") << QByteArray("/images/EX-101/..\\..\\secret.txt") << 400;
    QTest::newRow("drive") << QByteArray("/images/C:%5Cwindows/win.ini") << 400;
    QTest::newRow("encoded NUL") << QByteArray("/images/EX-101/q1.jpg%00.png") << 400;
    QTest::newRow("absolute path") << QByteArray("/images//etc/passwd") << 404;
    QTest::newRow("encoded absolute path") << QByteArray("/images/%2Fetc%2Fpasswd") << 400;
    QTest::newRow("link to a file outside") << QByteArray("/images/EX-101/link.jpg") << 404;
    QTest::newRow("link to a directory outside") << QByteArray("/images/EX-101/out/secret.txt") << 404;
    QTest::newRow("not UTF-8") << QByteArray("/images/EX-101/%ff.jpg") << 400;
}

void TestImageServer::refusesPathsLeadingOut()
{
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    ServerFixture fixture;
    prepare(fixture);
    const auto answer = fixture.raw(get(target));
    QCOMPARE(answer.status, status);
    QVERIFY(!answer.body.contains("secret"));
}

void TestImageServer::servesWhatTheImportAsksFor()
{
    // The import builds each image URL from the image server base URL, the unique code and the
    // name's segments, each percent-encoded.
    ServerFixture fixture;
    prepare(fixture);
    QUrl url(fixture.baseUrl());
    url.setPath(QStringLiteral("/images/EX-101/my pic.jpg"));
    QNetworkAccessManager manager;
    const auto answer = ServerFixture::waitFor(manager.get(QNetworkRequest(url)));
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.body, QByteArray("picture with a space"));
    QCOMPARE(answer.contentType, QByteArray("image/jpeg"));
}

void TestImageServer::onlyGetIsAllowed()
{
    ServerFixture fixture;
    prepare(fixture);
    const auto answer = fixture.raw("POST /images/EX-101/q1.jpg HTTP/1.1\r\nContent-Length: 0\r\n\r\n");
    QCOMPARE(answer.status, 405);
}

void TestImageServer::demoServesExamplePictures()
{
    const QStringList pictures = DemoData::carriedPictures();
    if (pictures.isEmpty())
        QSKIP("the build carries no example pictures");
    ServerFixture fixture(true);
    for (const QString &relative : pictures) {
        QFile source(QStringLiteral(QUIZMERE_SOURCE_DIR "/examples/images/") + relative);
        QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(relative));
        const auto answer = fixture.raw(get("/images/" + QUrl::toPercentEncoding(relative, "/")));
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.body, source.readAll());
    }
    // A picture the operator replaced is left alone on the next start.
    const QString first = QDir(fixture.imagesDirectory()).filePath(pictures.first());
    QFile::remove(first);
    writeFile(first, "replaced");
    DemoData::installPictures(fixture.imagesDirectory());
    QFile replaced(first);
    QVERIFY(replaced.open(QIODevice::ReadOnly));
    QCOMPARE(replaced.readAll(), QByteArray("replaced"));
}

QTEST_GUILESS_MAIN(TestImageServer)
#include "tst_imageserver.moc"
