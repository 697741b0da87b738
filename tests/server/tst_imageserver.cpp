// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServerFixture.h"

#include "server/DemoData.h"
#include "server/ServerSettings.h"
#include "server/HttpDate.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QtTest>

namespace {

// Writes a whole file and makes the missing parent directories first, so a test can name a path
// such as EX-101/img/q2.jpg in an empty image directory. A file that already exists is truncated.
// Nothing is returned: a failed step is recorded against the running test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Builds the request byte for byte and escapes nothing. The path tests need this, because a QUrl
// may resolve dot segments or re-encode characters before the server sees them.
QByteArray get(const QByteArray &target)
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

// Holds what a test needs from a reply once the reply is deleted. The status stays 0 when no HTTP
// answer came, and looking up a header that was not sent gives an empty value, which some checks
// use to show its absence.
struct Download
{
    int status = 0;
    QByteArray body;
    QHash<QByteArray, QByteArray> headers; // names in lower case
};

// A GET with these extra headers, through the same HTTP stack the program uses.
Download download(ServerFixture &fixture, const QString &path, const QList<QPair<QByteArray, QByteArray>> &headers = {})
{
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(fixture.baseUrl() + path));
    // Each call has to reach the server: a reply taken from a cache would hide what the tests
    // about tags, dates and ranges measure.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Gives up after a minute so that a server that hangs cannot hang the test. The result then
    // holds whatever had arrived, and the caller's checks fail on it.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    // If the reply had already finished, its signal would have come before the loop started, and
    // quitting a loop that is not running has no effect; the wait would last until the timer.
    if (!reply->isFinished())
        loop.exec();
    Download result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    // Header names are case-insensitive in HTTP, so they are lowered here to let the tests look
    // them up in one spelling.
    for (const auto &[name, value] : reply->rawHeaderPairs())
        result.headers.insert(name.toLower(), value);
    delete reply;
    return result;
}

// Makes content whose bytes tell their position: byte i is the letter i modulo 26, so byte 500 is
// 'g' and byte 997 is 'j'. A range that starts one byte off therefore differs from the expected
// slice. A longer result begins with the shorter one, so counting(300001) is counting(300000) plus
// one letter.
QByteArray counting(int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char('a' + i % 26));
    return bytes;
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
    void examplePicturesComeWithoutTheDemoAccount();
    void describesTheFileItSends();
    void answersConditionalRequests_data();
    void answersConditionalRequests();
    void answersRanges_data();
    void answersRanges();
    void resumesABrokenDownload();
    void servesFilesOfAnySize();
    void fileChangingWhileSentEndsTheConnection_data();
    void fileChangingWhileSentEndsTheConnection();

private:
    void prepare(ServerFixture &fixture);
};

// Lays out the image directory shared by the path tests: plain files, links that stay inside,
// links that leave it, and hidden entries. It must run after the fixture has its directories and
// before the first request. The file contents matter too, as the tests recognise a served file by
// its text and a leaked one by the word "secret".
void TestImageServer::prepare(ServerFixture &fixture)
{
    const QDir images(fixture.imagesDirectory());
    writeFile(images.filePath("EX-101/q1.jpg"), "first picture");
    writeFile(images.filePath("EX-101/img/q2.jpg"), "second picture");
    writeFile(images.filePath("EX-101/my pic.jpg"), "picture with a space");
    // Outside the image directory: the account database lies there too.
    const QString outside = QDir(fixture.server().settings().dataDirectory).filePath("secret.txt");
    writeFile(outside, "secret");
    // QFile::link takes the existing target first and the new link's name second. The link needs
    // its directory to exist, which the writeFile calls above have seen to.
    QVERIFY(QFile::link(outside, images.filePath("EX-101/link.jpg")));
    // This link is a directory, so a path can go on through it: EX-101/out/secret.txt has no dot
    // segments and looks ordinary until the link is resolved.
    QVERIFY(QFile::link(fixture.server().settings().dataDirectory, images.filePath("EX-101/out")));
    // A link that stays inside is fine.
    QVERIFY(QFile::link(images.filePath("EX-101/q1.jpg"), images.filePath("EX-101/inside.jpg")));
    // Hidden entries, as a version-control folder would leave them.
    writeFile(images.filePath(".hidden/secret.txt"), "hidden");
    writeFile(images.filePath("EX-101/.git/config"), "hidden");
    writeFile(images.filePath("EX-101/.env"), "hidden");
    // The link's own name is not hidden and its target lies inside the image directory. Only a
    // check of the resolved path for hidden segments can refuse it.
    QVERIFY(QFile::link(images.filePath("EX-101/.git/config"), images.filePath("EX-101/config.jpg")));
}

// Each of these targets has to end at an existing file after the server decodes %20, merges
// repeated slashes and follows a link whose target stays within the image directory.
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

// The rows separate two kinds of refusal. A target that is well formed but names nothing that may
// be served gets 404, so a hidden file looks the same as a missing one. A target with dot
// segments, or with a slash, backslash or NUL hidden inside a segment, gets 400 whether or not a
// file would be found.
void TestImageServer::refusesPathsLeadingOut_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    QTest::newRow("missing file") << QByteArray("/images/EX-101/none.jpg") << 404;
    QTest::newRow("directory") << QByteArray("/images/EX-101/img") << 404;
    QTest::newRow("unique code only") << QByteArray("/images/EX-101") << 404;
    QTest::newRow("hidden folder") << QByteArray("/images/.hidden/secret.txt") << 404;
    QTest::newRow("hidden folder below a code") << QByteArray("/images/EX-101/.git/config") << 404;
    QTest::newRow("hidden file") << QByteArray("/images/EX-101/.env") << 404;
    // The dot is encoded, yet the answer is the same as for the plain name: the test for hidden
    // names has to look at the decoded segment.
    QTest::newRow("hidden file, encoded dot") << QByteArray("/images/EX-101/%2Eenv") << 404;
    QTest::newRow("link into a hidden folder") << QByteArray("/images/EX-101/config.jpg") << 404;
    QTest::newRow("dot dot") << QByteArray("/images/../accounts.sqlite") << 400;
    QTest::newRow("dot dot deeper") << QByteArray("/images/EX-101/../../secret.txt") << 400;
    // The path would lead to an existing file if the dot were dropped, so the 400 shows that dot
    // segments are refused and not resolved.
    QTest::newRow("single dot") << QByteArray("/images/./EX-101/q1.jpg") << 400;
    QTest::newRow("encoded dot dot") << QByteArray("/images/%2e%2e/secret.txt") << 400;
    QTest::newRow("encoded slash") << QByteArray("/images/EX-101%2F..%2F..%2Fsecret.txt") << 400;
    QTest::newRow("encoded backslash") << QByteArray("/images/EX-101/..%5C..%5Csecret.txt") << 400;
    QTest::newRow("raw backslash") << QByteArray("/images/EX-101/..\\..\\secret.txt") << 400;
    QTest::newRow("drive") << QByteArray("/images/C:%5Cwindows/win.ini") << 400;
    QTest::newRow("encoded NUL") << QByteArray("/images/EX-101/q1.jpg%00.png") << 400;
    // The doubled slash is merged, which leaves etc/passwd relative to the image directory, where
    // no such file exists; hence 404. In the next row the slashes are encoded and end up inside
    // one segment, which is a 400.
    QTest::newRow("absolute path") << QByteArray("/images//etc/passwd") << 404;
    QTest::newRow("encoded absolute path") << QByteArray("/images/%2Fetc%2Fpasswd") << 400;
    QTest::newRow("link to a file outside") << QByteArray("/images/EX-101/link.jpg") << 404;
    QTest::newRow("link to a directory outside") << QByteArray("/images/EX-101/out/secret.txt") << 404;
    // The byte 0xFF cannot occur in UTF-8, so the decoded name is not valid text.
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
    // Checks the error text as well as the status. Several targets contain the name secret.txt, so
    // an error answer that repeated the requested path would fail here too.
    QVERIFY(!answer.body.contains("secret"));
}

void TestImageServer::servesWhatTheImportAsksFor()
{
    // The import builds each image URL from the image server base URL, the unique code and the
    // name's segments, each percent-encoded.
    ServerFixture fixture;
    prepare(fixture);
    QUrl url(fixture.baseUrl());
    // setPath takes the decoded path, and QUrl encodes the space when the request is sent. This
    // covers the client's own encoding, where the raw tests write %20 by hand.
    url.setPath(QStringLiteral("/images/EX-101/my pic.jpg"));
    QNetworkAccessManager manager;
    const auto answer = ServerFixture::waitFor(manager.get(QNetworkRequest(url)));
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.body, QByteArray("picture with a space"));
    // The file holds plain text, so the expected type can only come from the .jpg in its name.
    QCOMPARE(answer.contentType, QByteArray("image/jpeg"));
}

void TestImageServer::onlyGetIsAllowed()
{
    ServerFixture fixture;
    prepare(fixture);
    // The picture exists, so the 405 is due to the method and not to a missing file. The zero
    // Content-Length tells the server that no body follows.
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
        // The slash is exempt from encoding so that it keeps separating segments. Encoded as %2F
        // it would be refused with 400, as the path tests show.
        const auto answer = fixture.raw(get("/images/" + QUrl::toPercentEncoding(relative, "/")));
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.body, source.readAll());
    }
    // A picture the operator replaced is left alone on the next start.
    const QString first = QDir(fixture.imagesDirectory()).filePath(pictures.first());
    // Removing the installed file first makes writeFile create a new one, whatever permissions the
    // installed copy has.
    QFile::remove(first);
    writeFile(first, "replaced");
    // Runs the installing step directly in place of a restart, on a directory where the file's
    // name is already taken by other content.
    DemoData::installPictures(fixture.imagesDirectory());
    QFile replaced(first);
    QVERIFY(replaced.open(QIODevice::ReadOnly));
    QCOMPARE(replaced.readAll(), QByteArray("replaced"));
}

// Example pictures and the demo account are separate switches. The first fixture turns on only the
// pictures; the second turns on the demo and serves as a control, showing that the same
// credentials do work when the account exists.
void TestImageServer::examplePicturesComeWithoutTheDemoAccount()
{
    const QStringList pictures = DemoData::carriedPictures();
    if (pictures.isEmpty())
        QSKIP("the build carries no example pictures");
    ServerSettings settings;
    settings.examplePictures = true;
    ServerFixture fixture(settings);
    const auto answer = fixture.raw(get("/images/" + QUrl::toPercentEncoding(pictures.first(), "/")));
    QCOMPARE(answer.status, 200);
    // The demo account is not made: signing in with its password fails.
    const auto login = fixture.post(QStringLiteral("//login"), ServerFixture::loginBody(QStringLiteral("demo@quizmere.app"), QStringLiteral("Demo2026")));
    // A failed login may also be answered with status 200, so either another status or a body
    // without the account's name counts as not signed in.
    QVERIFY2(login.status != 200 || !login.body.contains("demo@quizmere.app"), login.body.constData());
    ServerFixture demo(true);
    const auto demoLogin = demo.post(QStringLiteral("//login"), ServerFixture::loginBody(QStringLiteral("demo@quizmere.app"), QStringLiteral("Demo2026")));
    QCOMPARE(demoLogin.status, 200);
}

void TestImageServer::describesTheFileItSends()
{
    ServerFixture fixture;
    const QString path = QDir(fixture.imagesDirectory()).filePath("EX-101/big.png");
    writeFile(path, counting(300000));
    const auto answer = download(fixture, QStringLiteral("/images/EX-101/big.png"));
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.body, counting(300000));
    QCOMPARE(answer.headers.value("content-length"), QByteArray("300000"));
    QCOMPARE(answer.headers.value("content-type"), QByteArray("image/png"));
    QCOMPARE(answer.headers.value("accept-ranges"), QByteArray("bytes"));
    QCOMPARE(answer.headers.value("last-modified"), HttpDate::format(QFileInfo(path).lastModified()));
    const QByteArray etag = answer.headers.value("etag");
    // The tag has to start with a quote, which rules out the weak W/ form, and to hold something
    // between its quotes.
    QVERIFY(etag.startsWith('"') && etag.endsWith('"') && etag.size() > 2);
    // The same file gives the same tag; a changed one another.
    QCOMPARE(download(fixture, QStringLiteral("/images/EX-101/big.png")).headers.value("etag"), etag);
    // One more byte changes the content and the size, so the file differs from the first one even
    // if both writes fall in the same second.
    writeFile(path, counting(300001));
    QVERIFY(download(fixture, QStringLiteral("/images/EX-101/big.png")).headers.value("etag") != etag);
}

// An empty column means that the header is not sent. A 304 row says the client's copy is still
// good, and a 200 row expects the whole picture again.
void TestImageServer::answersConditionalRequests_data()
{
    // "ETAG" and "DATE" stand for the file's own tag and Last-Modified; "EARLIER" and "LATER"
    // for a day before and after it.
    QTest::addColumn<QByteArray>("ifNoneMatch");
    QTest::addColumn<QByteArray>("ifModifiedSince");
    QTest::addColumn<int>("status");
    QTest::newRow("same tag") << QByteArray("ETAG") << QByteArray() << 304;
    QTest::newRow("other tag") << QByteArray("\"other\"") << QByteArray() << 200;
    QTest::newRow("tag in a list") << QByteArray("\"other\", ETAG") << QByteArray() << 304;
    QTest::newRow("weak form of the tag") << QByteArray("W/ETAG") << QByteArray() << 304;
    QTest::newRow("any tag") << QByteArray("*") << QByteArray() << 304;
    // HTTP dates carry whole seconds. A file changed at 12:00:00.500 is announced as 12:00:00, so
    // the server must not compare the finer time, or the file would look newer than its own
    // Last-Modified.
    QTest::newRow("same date") << QByteArray() << QByteArray("DATE") << 304;
    QTest::newRow("later date") << QByteArray() << QByteArray("LATER") << 304;
    QTest::newRow("earlier date") << QByteArray() << QByteArray("EARLIER") << 200;
    // A value that is not an HTTP date is ignored, which leaves an ordinary request.
    QTest::newRow("no date") << QByteArray() << QByteArray("yesterday") << 200;
    // The date alone would give 304, as in the row "same date", so the 200 shows that
    // If-None-Match is the header that decides.
    QTest::newRow("other tag wins over the date") << QByteArray("\"other\"") << QByteArray("DATE") << 200;
}

void TestImageServer::answersConditionalRequests()
{
    QFETCH(QByteArray, ifNoneMatch);
    QFETCH(QByteArray, ifModifiedSince);
    QFETCH(int, status);
    ServerFixture fixture;
    const QString path = QDir(fixture.imagesDirectory()).filePath("EX-101/q1.jpg");
    writeFile(path, "first picture");
    const auto first = download(fixture, QStringLiteral("/images/EX-101/q1.jpg"));
    const QDateTime modified = QFileInfo(path).lastModified();
    // Puts real values in place of the words from the data rows, as the tag and dates exist only
    // after the file is written. The text is taken by value because replace changes it in place.
    // For example, W/ETAG becomes W/ followed by the quoted tag.
    auto fill = [&](QByteArray text) {
        return text.replace("ETAG", first.headers.value("etag"))
            .replace("EARLIER", HttpDate::format(modified.addDays(-1)))
            .replace("LATER", HttpDate::format(modified.addDays(1)))
            .replace("DATE", first.headers.value("last-modified"));
    };
    QList<QPair<QByteArray, QByteArray>> headers;
    if (!ifNoneMatch.isEmpty())
        headers.append({"If-None-Match", fill(ifNoneMatch)});
    if (!ifModifiedSince.isEmpty())
        headers.append({"If-Modified-Since", fill(ifModifiedSince)});
    const auto answer = download(fixture, QStringLiteral("/images/EX-101/q1.jpg"), headers);
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.body, status == 304 ? QByteArray() : QByteArray("first picture"));
    // The tag comes with a 304 as well as with a 200.
    QCOMPARE(answer.headers.value("etag"), first.headers.value("etag"));
}

// Three outcomes are told apart. A range that overlaps the file gives 206 and is clipped to it,
// one that starts behind the end gives 416 with the size alone, and a header that is not a single
// valid byte range is ignored and gives the whole file with 200. First and length are placeholders
// unless the status is 206.
void TestImageServer::answersRanges_data()
{
    QTest::addColumn<QByteArray>("range");
    QTest::addColumn<QByteArray>("ifRange"); // "ETAG": the file's own tag
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("first");      // of the body, when 206
    QTest::addColumn<int>("length");     // of the body, when 206
    QTest::addColumn<QByteArray>("contentRange");
    // The file has 1000 bytes.
    QTest::newRow("start") << QByteArray("bytes=0-9") << QByteArray() << 206 << 0 << 10 << QByteArray("bytes 0-9/1000");
    QTest::newRow("middle") << QByteArray("bytes=500-599") << QByteArray() << 206 << 500 << 100
                            << QByteArray("bytes 500-599/1000");
    QTest::newRow("one byte") << QByteArray("bytes=5-5") << QByteArray() << 206 << 5 << 1 << QByteArray("bytes 5-5/1000");
    QTest::newRow("open end") << QByteArray("bytes=990-") << QByteArray() << 206 << 990 << 10
                              << QByteArray("bytes 990-999/1000");
    // A range without a start counts from the end: 1000 - 3 = 997, so bytes 997 to 999 are sent.
    QTest::newRow("last bytes") << QByteArray("bytes=-3") << QByteArray() << 206 << 997 << 3
                                << QByteArray("bytes 997-999/1000");
    QTest::newRow("end past the file") << QByteArray("bytes=995-5000") << QByteArray() << 206 << 995 << 5
                                       << QByteArray("bytes 995-999/1000");
    QTest::newRow("more than the file from the end") << QByteArray("bytes=-5000") << QByteArray() << 206 << 0 << 1000
                                                     << QByteArray("bytes 0-999/1000");
    // The number does not fit in 64 bits. It has to count as a very large end and be clipped to
    // 999; treated as unreadable, it would give a 200.
    QTest::newRow("end far past any file") << QByteArray("bytes=0-99999999999999999999") << QByteArray() << 206 << 0
                                           << 1000 << QByteArray("bytes 0-999/1000");
    QTest::newRow("more than any file from the end") << QByteArray("bytes=-99999999999999999999") << QByteArray() << 206
                                                     << 0 << 1000 << QByteArray("bytes 0-999/1000");
    QTest::newRow("start far past any file") << QByteArray("bytes=99999999999999999999-") << QByteArray() << 416 << 0
                                             << 0 << QByteArray("bytes */1000");
    // Offsets run from 0 to 999, so 1000 is the first start that no longer matches a byte.
    QTest::newRow("start past the file") << QByteArray("bytes=1000-") << QByteArray() << 416 << 0 << 0
                                         << QByteArray("bytes */1000");
    QTest::newRow("several ranges") << QByteArray("bytes=0-1,5-6") << QByteArray() << 200 << 0 << 0 << QByteArray();
    QTest::newRow("reversed") << QByteArray("bytes=9-0") << QByteArray() << 200 << 0 << 0 << QByteArray();
    QTest::newRow("other unit") << QByteArray("items=0-1") << QByteArray() << 200 << 0 << 0 << QByteArray();
    QTest::newRow("not a number") << QByteArray("bytes=a-b") << QByteArray() << 200 << 0 << 0 << QByteArray();
    QTest::newRow("same version") << QByteArray("bytes=10-19") << QByteArray("ETAG") << 206 << 10 << 10
                                  << QByteArray("bytes 10-19/1000");
    // If-Range names a tag that is not the file's, so the client's part belongs to other content
    // and the range is dropped in favour of the whole file.
    QTest::newRow("other version") << QByteArray("bytes=10-19") << QByteArray("\"old\"") << 200 << 0 << 0 << QByteArray();
}

void TestImageServer::answersRanges()
{
    QFETCH(QByteArray, range);
    QFETCH(QByteArray, ifRange);
    QFETCH(int, status);
    QFETCH(int, first);
    QFETCH(int, length);
    QFETCH(QByteArray, contentRange);
    ServerFixture fixture;
    const QByteArray content = counting(1000);
    writeFile(QDir(fixture.imagesDirectory()).filePath("EX-101/q1.jpg"), content);
    const QByteArray etag = download(fixture, QStringLiteral("/images/EX-101/q1.jpg")).headers.value("etag");
    QList<QPair<QByteArray, QByteArray>> headers{{"Range", range}};
    if (!ifRange.isEmpty())
        headers.append({"If-Range", ifRange == "ETAG" ? etag : ifRange});
    const auto answer = download(fixture, QStringLiteral("/images/EX-101/q1.jpg"), headers);
    QCOMPARE(answer.status, status);
    // For the 200 rows the expected value is empty, which checks that no Content-Range is sent
    // with a whole file.
    QCOMPARE(answer.headers.value("content-range"), contentRange);
    if (status == 206) {
        QCOMPARE(answer.body, content.mid(first, length));
        QCOMPARE(answer.headers.value("content-length"), QByteArray::number(length));
    } else if (status == 200) {
        QCOMPARE(answer.body, content);
    }
}

// A download cut off half-way is finished by asking for the rest.
void TestImageServer::resumesABrokenDownload()
{
    ServerFixture fixture;
    const QByteArray content = counting(4 * 1024 * 1024);
    writeFile(QDir(fixture.imagesDirectory()).filePath("EX-101/big.jpg"), content);
    QByteArray received;
    {
        QTcpSocket socket;
        // Taken in small reads, so that the cut comes before the end however fast the server sends.
        socket.setReadBufferSize(64 * 1024);
        socket.connectToHost(QHostAddress::LocalHost, fixture.server().port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write(get("/images/EX-101/big.jpg"));
        // Stops soon after 1 MiB of the 4 MiB. The count includes the response head, which is cut
        // off below. A wait that fails or times out also ends the loop.
        while (received.size() < 1024 * 1024 && socket.waitForReadyRead(5000))
            received += socket.readAll();
        socket.abort();
    }
    const qsizetype headEnd = received.indexOf("\r\n\r\n");
    QVERIFY(received.startsWith("HTTP/1.1 200") && headEnd > 0);
    QByteArray body = received.mid(headEnd + 4);
    QVERIFY(body.size() > 0 && body.size() < content.size());
    // Offsets start at 0, so the number of body bytes already held is also the offset of the first
    // missing one.
    const auto rest = download(fixture, QStringLiteral("/images/EX-101/big.jpg"),
                               {{"Range", "bytes=" + QByteArray::number(body.size()) + '-'}});
    QCOMPARE(rest.status, 206);
    body += rest.body;
    QVERIFY(body == content);
}

// Files are sent as they are read: beyond what fits in memory, beyond 4 GiB offsets.
void TestImageServer::servesFilesOfAnySize()
{
    ServerFixture fixture;
    const QString path = QDir(fixture.imagesDirectory()).filePath("EX-101/huge.jpg");
    writeFile(path, {});
    // The LL suffix makes the product 64 bits wide; as plain int it would overflow. The result is
    // 5368709127 bytes.
    const qint64 size = 5LL * 1024 * 1024 * 1024 + 7;
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(size)); // sparse: takes no room on disk
        // Writing the last four bytes leaves the size as it is. The two bytes before them belong
        // to the untouched part and read as zero, which gives the six bytes expected below.
        QVERIFY(file.seek(size - 4));
        QCOMPARE(file.write("tail"), 4);
    }
    const auto tail = download(fixture, QStringLiteral("/images/EX-101/huge.jpg"), {{"Range", "bytes=-6"}});
    QCOMPARE(tail.status, 206);
    // The length is passed because the text starts with NUL bytes, where the constructor without a
    // length would stop.
    QCOMPARE(tail.body, QByteArray("\0\0tail", 6));
    // With these sizes the header reads bytes 5368709121-5368709126/5368709127, which a 32-bit
    // offset could not express.
    QCOMPARE(tail.headers.value("content-range"),
             "bytes " + QByteArray::number(size - 6) + '-' + QByteArray::number(size - 1) + '/' + QByteArray::number(size));

    // The whole of a file above the old 64 MiB cap.
    QVERIFY(QFile::resize(path, 65 * 1024 * 1024));
    const auto whole = download(fixture, QStringLiteral("/images/EX-101/huge.jpg"));
    QCOMPARE(whole.status, 200);
    QCOMPARE(whole.body.size(), qsizetype(65 * 1024 * 1024));
    QCOMPARE(whole.headers.value("content-length"), QByteArray::number(65 * 1024 * 1024));
}

// A picture replaced or cut short while a client downloads it: the connection ends at once
// (not after the idle time-out), and the next request describes the new file.
void TestImageServer::fileChangingWhileSentEndsTheConnection_data()
{
    // The old size is 32 MiB. Cut to 1000 bytes, the file runs out before the announced length is
    // reached. Grown to 48 MiB, it still has enough bytes to fill that length, so the server has
    // to notice the change itself.
    QTest::addColumn<qint64>("newSize");
    QTest::newRow("cut short") << qint64(1000);
    QTest::newRow("grown") << qint64(48 * 1024 * 1024);
}

void TestImageServer::fileChangingWhileSentEndsTheConnection()
{
    QFETCH(qint64, newSize);
    ServerSettings settings;
    // Longer than the 20 seconds the test waits below, so a connection closed only by the idle
    // time-out would come too late and fail the test.
    settings.idleSeconds = 60;
    ServerFixture fixture(settings);
    const QString path = QDir(fixture.imagesDirectory()).filePath("EX-101/changing.jpg");
    const qint64 size = 32 * 1024 * 1024;
    writeFile(path, counting(int(size)));
    // Asking for a single byte brings the tag of the old file without downloading 32 MiB.
    const QByteArray etag = download(fixture, QStringLiteral("/images/EX-101/changing.jpg"), {{"Range", "bytes=0-0"}})
                                .headers.value("etag");

    QTcpSocket socket;
    socket.setReadBufferSize(256 * 1024); // a slow reader: the server waits for room
    socket.connectToHost(QHostAddress::LocalHost, fixture.server().port());
    QVERIFY(socket.waitForConnected(5000));
    socket.write(get("/images/EX-101/changing.jpg"));
    qint64 received = 0;
    while (received < 64 * 1024 && socket.waitForReadyRead(5000))
        received += socket.readAll().size();
    QVERIFY(received > 0);
    QVERIFY(QFile::resize(path, newSize));

    // Zero lifts the limit, so the rest is read as fast as it comes and the server is no longer
    // held back by this client.
    socket.setReadBufferSize(0);
    QElapsedTimer waited;
    waited.start();
    while (socket.state() == QAbstractSocket::ConnectedState && waited.elapsed() < 20000) {
        socket.waitForReadyRead(200);
        received += socket.readAll().size();
    }
    QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);
    // The count includes the response head, so the body itself is shorter still than the announced
    // size.
    QVERIFY(received < size); // the body was never completed
    const auto after = download(fixture, QStringLiteral("/images/EX-101/changing.jpg"), {{"Range", "bytes=0-0"}});
    QCOMPARE(after.status, 206);
    QVERIFY(after.headers.value("etag") != etag);
    // The total after the slash is the new size, for example bytes 0-0/1000 for the file cut
    // short.
    QCOMPARE(after.headers.value("content-range"), "bytes 0-0/" + QByteArray::number(newSize));
}

QTEST_GUILESS_MAIN(TestImageServer)
#include "tst_imageserver.moc"
