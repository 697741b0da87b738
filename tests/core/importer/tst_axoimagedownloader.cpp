#include "AxoTestFiles.h"
#include "ImportTestServer.h"
#include "support/TestEnvironment.h"

#include "core/common/SyncWait.h"
#include "core/importer/AxoImageDownloader.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// One download on its own against the bundled server: what is left at the save path.
class TestAxoImageDownloader : public QObject
{
    Q_OBJECT

private slots:
    void leavesWholeFileOrWhatWasThere_data();
    void leavesWholeFileOrWhatWasThere();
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
    if (served)
        server.putImage(QStringLiteral("D1"), QStringLiteral("q1.jpg"), AxoTestFiles::picture(7, 50 * 1024));
    const QString directory = environment.path(QStringLiteral("imgs/D1"));
    QVERIFY(QDir().mkpath(directory));
    const QString savePath = QDir(directory).filePath(QStringLiteral("q1.jpg"));
    if (!before.isEmpty())
        AxoTestFiles::write(savePath, before);

    AxoImageDownloader downloader;
    const QString error = SyncWait::wait(
        downloader.download(QUrl(server.imageUrl() + QStringLiteral("D1/q1.jpg")), savePath, directory));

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

QTEST_GUILESS_MAIN(TestAxoImageDownloader)
#include "tst_axoimagedownloader.moc"
