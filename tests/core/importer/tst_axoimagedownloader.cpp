// SPDX-License-Identifier: GPL-3.0-or-later
#include "AxoTestFiles.h"
#include "DebugLogCapture.h"
#include "ImportTestServer.h"
#include "ScriptedHttpServer.h"
#include "support/TestEnvironment.h"

#include "core/common/SyncWait.h"
#include "core/importer/AxoImageDownloader.h"
#include "core/importer/AxoImportService.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// Every file and directory below directory, relative to it, sorted.
QStringList entriesBelow(const QString &directory)
{
    // Directories are listed too, so an empty one left behind shows up. Links are listed but not
    // followed. Sorting makes the result independent of the order the file system gives.
    QStringList entries;
    QDirIterator it(directory, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(QDir(directory).relativeFilePath(it.next()));
    entries.sort();
    return entries;
}

// Short enough for a test, long enough for a loaded machine to send a picture on loopback.
const HttpTimeouts quickTimeouts{15s, 400ms};

} // namespace

Q_DECLARE_METATYPE(ScriptedHttpServer::Answer)

// Downloads on their own against the bundled server and scripted endpoints: what is left at the
// save path and around it.
class TestAxoImageDownloader : public QObject
{
    Q_OBJECT

private slots:
    void leavesWholeFileOrWhatWasThere_data();
    void leavesWholeFileOrWhatWasThere();
    void silentServerFailsTheImage_data();
    void silentServerFailsTheImage();
    void importGoesOnAfterSilentImages();
    void linksInsideTheImageDirectory_data();
    void linksInsideTheImageDirectory();
};

void TestAxoImageDownloader::leavesWholeFileOrWhatWasThere_data()
{
    QTest::addColumn<QByteArray>("before"); // empty: no file at the save path
    QTest::addColumn<bool>("served");
    QTest::addColumn<QByteArray>("after"); // empty: no file at the save path

    const QByteArray old("an older picture");
    const QByteArray fresh = AxoTestFiles::picture(7, 50 * 1024);
    QTest::newRow("new file") << QByteArray() << true << fresh;
    QTest::newRow("replaces a file") << old << true << fresh;
    QTest::newRow("not found, nothing there") << QByteArray() << false << QByteArray();
    QTest::newRow("not found, keeps the file") << old << false << old;
}

void TestAxoImageDownloader::leavesWholeFileOrWhatWasThere()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, served);
    QFETCH(QByteArray, after);

    TestEnvironment environment;
    ImportTestServer server(environment);
    // When served is false the server has no such picture and the download has to fail, with or
    // without an older file at the save path.
    if (served)
        server.putImage(QStringLiteral("D1"), QStringLiteral("q1.jpg"), AxoTestFiles::picture(7, 50 * 1024));
    const QString directory = environment.path(QStringLiteral("imgs/D1"));
    QVERIFY(QDir().mkpath(directory));
    const QString savePath = QDir(directory).filePath(QStringLiteral("q1.jpg"));
    // An empty value means that no file is written, not that an empty file is.
    if (!before.isEmpty())
        AxoTestFiles::write(savePath, before);

    AxoImageDownloader downloader;
    const QString error = SyncWait::wait(
        downloader.download(QUrl(server.imageUrl() + QStringLiteral("D1/q1.jpg")), savePath, directory));

    // The downloader reports success as an empty error text, so the text must be empty exactly in
    // the rows where the picture was served.
    QCOMPARE(error.isEmpty(), served);
    QStringList expectedFiles;
    if (!after.isEmpty()) {
        expectedFiles << QStringLiteral("q1.jpg");
        QFile file(savePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == after);
    }
    // No temporary file stays behind.
    QCOMPARE(QDir(directory).entryList(QDir::Files | QDir::Hidden | QDir::System), expectedFiles);
}

void TestAxoImageDownloader::silentServerFailsTheImage_data()
{
    // Both faults keep the connection open, so the client sees neither an answer nor a close and
    // its own time limit has to end the wait.
    QTest::addColumn<ScriptedHttpServer::Answer>("fault");
    QTest::newRow("accepts and never answers") << ScriptedHttpServer::Answer::stallBeforeAnswer;
    QTest::newRow("stops mid-body") << ScriptedHttpServer::Answer::stallInBody;
}

void TestAxoImageDownloader::silentServerFailsTheImage()
{
    QFETCH(ScriptedHttpServer::Answer, fault);
    TestEnvironment environment;
    ScriptedHttpServer server;
    // In the row that stops in the body, 20000 of the 40000 bytes arrive before the silence, so
    // part of a picture has been received when the download gives up.
    server.script("/S1/q.jpg", fault, AxoTestFiles::picture(1, 40000));
    const QString directory = environment.path(QStringLiteral("imgs/S1"));
    QVERIFY(QDir().mkpath(directory));

    AxoImageDownloader downloader(quickTimeouts);
    const QString error = SyncWait::wait(downloader.download(QUrl(server.baseUrl() + QStringLiteral("S1/q.jpg")),
                                                             QDir(directory).filePath(QStringLiteral("q.jpg")), directory));

    // The 0.4 seconds are the 400 ms of quickTimeouts; changing the limit there changes this text.
    QCOMPARE(error, QStringLiteral("nothing was received for 0.4 seconds"));
    // Directories count here as well, so neither a partial picture nor a temporary entry may
    // remain.
    QCOMPARE(entriesBelow(directory), QStringList());
}

// Each silent image fails on its own; the import goes on with the next one, on a new connection.
void TestAxoImageDownloader::importGoesOnAfterSilentImages()
{
    TestEnvironment environment;
    ScriptedHttpServer server;
    environment.setVariable("QUIZMERE_IMAGE_URL", server.baseUrl());
    server.script("/T1/a.jpg", ScriptedHttpServer::Answer::ok, AxoTestFiles::picture(1, 30000));
    // The two silent images stand between two good ones, so d.jpg arrives only if the import gets
    // past both b.jpg and c.jpg.
    server.script("/T1/b.jpg", ScriptedHttpServer::Answer::stallBeforeAnswer);
    server.script("/T1/c.jpg", ScriptedHttpServer::Answer::stallInBody, AxoTestFiles::picture(3, 30000));
    server.script("/T1/d.jpg", ScriptedHttpServer::Answer::ok, AxoTestFiles::picture(4, 30000));
    const QString source = AxoTestFiles::write(
        environment.path(QStringLiteral("silent.axo")),
        AxoTestFiles::axoText(AxoTestFiles::examJson(
            "T1", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")})));

    // The capture has to be alive before the import starts, since it sees only lines written
    // during its lifetime.
    DebugLogCapture capture;
    AxoImportCollaborators collaborators;
    // The service is given this client so that its silence limit is 400 ms; the two silent images
    // then cost about 0.8 seconds together.
    collaborators.imageClient = std::make_shared<AxoImageDownloader>(quickTimeouts);
    AxoImportService service(collaborators);
    const AxoImportResult result = SyncWait::wait(service.importAxoFileDetailed(source, [](const AxoImportProgress &) {}));

    QVERIFY(!result.failed());
    QCOMPARE(result.totalImageCount, 4);
    QCOMPARE(result.failedImageCount, 2);
    // The lines are compared as an ordered list: b.jpg fails before c.jpg, as in the exam's image
    // list.
    QCOMPARE(capture.linesStartingWith(QStringLiteral("import image download failed: ")),
             (QStringList{QStringLiteral("import image download failed: T1/b.jpg -> nothing was received for 0.4 seconds"),
                          QStringLiteral("import image download failed: T1/c.jpg -> nothing was received for 0.4 seconds")}));
    const QString directory = result.exam->exam_imagepath.value();
    // The half of c.jpg that did arrive must not be left as a file.
    QCOMPARE(entriesBelow(directory), (QStringList{QStringLiteral("a.jpg"), QStringLiteral("d.jpg")}));
    QCOMPARE(AxoTestFiles::read(QDir(directory).filePath(QStringLiteral("d.jpg"))), AxoTestFiles::picture(4, 30000));
}

// imgs/K1/out leads outside the image directory, imgs/K1/in to a directory inside it. Nothing
// may be fetched or created at the far end of out, not even a directory.
void TestAxoImageDownloader::linksInsideTheImageDirectory_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("file through a link leading out") << "out/x.jpg" << false;
    QTest::newRow("new directory through a link leading out") << "out/new/x.jpg" << false;
    // Two levels are absent here, so a check that looks just at the direct parent of the file
    // finds nothing there to resolve.
    QTest::newRow("new directories through a link leading out") << "out/new/deeper/x.jpg" << false;
    QTest::newRow("new directory through a link inside") << "in/new/x.jpg" << true;
}

void TestAxoImageDownloader::linksInsideTheImageDirectory()
{
    QFETCH(QString, name);
    QFETCH(bool, allowed);
    TestEnvironment environment;
    ImportTestServer server(environment);
    // The picture is served in the refused rows too, so a refusal cannot be mistaken for a 404.
    server.putImage(QStringLiteral("K1"), name, "x");
    const QString outside = environment.path(QStringLiteral("outside"));
    const QString directory = environment.path(QStringLiteral("imgs/K1"));
    QVERIFY(QDir().mkpath(outside));
    QVERIFY(QDir().mkpath(QDir(directory).filePath(QStringLiteral("sub"))));
    // The first argument is the target and the second the link: out points to a directory beside
    // imgs, in to the real directory sub next to it.
    QVERIFY(QFile::link(outside, QDir(directory).filePath(QStringLiteral("out"))));
    QVERIFY(QFile::link(QDir(directory).filePath(QStringLiteral("sub")), QDir(directory).filePath(QStringLiteral("in"))));

    AxoImageDownloader downloader;
    const QString error = SyncWait::wait(downloader.download(QUrl(server.imageUrl() + QStringLiteral("K1/") + name),
                                                             QDir(directory).filePath(name), directory));

    QCOMPARE(error.isEmpty(), allowed);
    QCOMPARE(entriesBelow(outside), QStringList());
    // A refused name must be turned down before the request is sent, so the server's log has no
    // line for it.
    QCOMPARE(server.requestsFor(QStringLiteral("/K1/")), allowed ? 1 : 0);
    // Reading through the link reaches sub/new/x.jpg, so the allowed row also shows that the
    // absent directory was created.
    if (allowed)
        QCOMPARE(AxoTestFiles::read(QDir(directory).filePath(name)), QByteArray("x"));
}

QTEST_GUILESS_MAIN(TestAxoImageDownloader)
#include "tst_axoimagedownloader.moc"
