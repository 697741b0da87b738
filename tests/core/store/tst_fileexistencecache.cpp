// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/FileExistenceCache.h"
#include "support/TestEnvironment.h"

#include <QtTest>

namespace {

// The content is irrelevant to these tests, which only ask whether a file is found. As in any
// helper, a failed QVERIFY here does not stop the calling test.
void writeFile(const QString &path)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

// Image names are relative to the run's image directory and never reach a file outside it.
class TestFileExistenceCache : public QObject
{
    Q_OBJECT

private slots:
    void containedFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("found"); // below the image directory, or empty for none

        QTest::newRow("plain name") << "q12_1.png" << "q12_1.png";
        QTest::newRow("sub-folder with /") << "sub/q1.jpg" << "sub/q1.jpg";
        // The name holds one backslash, and the expected path has a slash in its place.
        QTest::newRow("sub-folder with \\ as the import stores it") << "sub\\q1.jpg" << "sub/q1.jpg";
        QTest::newRow("link inside to a file inside") << "alias.png" << "alias.png";
        QTest::newRow("missing file") << "nope.png" << "";
        QTest::newRow("a directory is no image") << "sub" << "";
        QTest::newRow("empty name") << "" << "";
        QTest::newRow(".. leading out") << "../outside.png" << "";
        QTest::newRow(".. leading out with \\") << "..\\outside.png" << "";
        // This would resolve to q12_1.png, which exists, so the refusal is due to the ".." itself.
        QTest::newRow(".. staying inside is refused too") << "sub/../q12_1.png" << "";
        // The root is known only once the test body has created its environment, so a placeholder
        // stands here until then.
        QTest::newRow("absolute path") << "@ROOT@/outside.png" << "";
        QTest::newRow("absolute path with \\") << "\\outside.png" << "";
        QTest::newRow("drive prefix") << "C:\\imgs\\q12_1.png" << "";
        QTest::newRow("drive-relative") << "c:q12_1.png" << "";
        QTest::newRow("file link leading out") << "out-link.png" << "";
        // out-dir points to the environment's root, so the name leads to a file that exists. Only
        // a check that resolves links can refuse it.
        QTest::newRow("folder link leading out") << "out-dir/outside.png" << "";
    }

    void containedFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, found);
        TestEnvironment env;
        const QString directory = env.path(QStringLiteral("imgs/EX1"));
        writeFile(directory + QStringLiteral("/q12_1.png"));
        writeFile(directory + QStringLiteral("/sub/q1.jpg"));
        // Present on disk so that the refused names fail for leading outside, not for want of a
        // file.
        writeFile(env.path(QStringLiteral("outside.png")));
        QVERIFY(QFile::link(directory + QStringLiteral("/q12_1.png"), directory + QStringLiteral("/alias.png")));
        QVERIFY(QFile::link(env.path(QStringLiteral("outside.png")), directory + QStringLiteral("/out-link.png")));
        QVERIFY(QFile::link(env.root(), directory + QStringLiteral("/out-dir")));

        name.replace(QStringLiteral("@ROOT@"), env.root());
        // A link that is accepted keeps its own name: alias.png is expected as
        // directory/alias.png, not as the q12_1.png it points to.
        const QString expected = found.isEmpty() ? QString() : directory + QLatin1Char('/') + found;
        QCOMPARE(FileExistenceCache::containedFile(directory, name), expected);
        // Asked again, the same answer comes from the cache.
        QCOMPARE(FileExistenceCache::containedFile(directory, name), expected);
    }

    void noDirectoryFindsNothing()
    {
        TestEnvironment env;
        writeFile(env.path(QStringLiteral("q1.png")));
        // An empty directory and one that does not exist both give an empty result rather than an
        // error.
        QCOMPARE(FileExistenceCache::containedFile(QString(), QStringLiteral("q1.png")), QString());
        QCOMPARE(FileExistenceCache::containedFile(env.path(QStringLiteral("gone")), QStringLiteral("q1.png")), QString());
    }

    // Like exists(): the first answer for a directory and name stays for the process.
    void answerIsKeptWhenTheFileAppearsLater()
    {
        TestEnvironment env;
        const QString directory = env.path(QStringLiteral("imgs/EX1"));
        QVERIFY(QDir().mkpath(directory));
        // This first question has to come before the file is written, since it is what puts the
        // negative answer into the cache. Answers outlive a single test, so another test should
        // not expect a different one for the same directory and name.
        QCOMPARE(FileExistenceCache::containedFile(directory, QStringLiteral("late.png")), QString());
        writeFile(directory + QStringLiteral("/late.png"));
        // The file exists by now, and the earlier empty answer is still returned.
        QCOMPARE(FileExistenceCache::containedFile(directory, QStringLiteral("late.png")), QString());
    }
};

QTEST_GUILESS_MAIN(TestFileExistenceCache)
#include "tst_fileexistencecache.moc"
