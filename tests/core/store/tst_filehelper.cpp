// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/FileExistenceCache.h"
#include "core/store/FileHelper.h"
#include "core/store/StoreError.h"
#include "support/TestEnvironment.h"
#include "support/Unprivileged.h"

#include <QtTest>

namespace {

// Checks the store's path helpers and its file existence cache, on real files in a TestEnvironment
// that a test makes for itself, or on plain strings where no file is needed. A slot ending in
// _data fills a table, and Qt Test runs the slot of the same name without the suffix once per row,
// so the column names must match the QFETCH names. writeFile creates parent directories first; its
// QVERIFY returns from writeFile alone, so after a failed setup the calling test still runs on.
void writeFile(const QString &path, const QByteArray &bytes = "x")
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestFileHelper : public QObject
{
    Q_OBJECT

private slots:
    void roots()
    {
        // cleanPath removes trailing and doubled separators, so these comparisons fix the
        // directory and not how the helper spells it.
        TestEnvironment env;
        const QDir data(env.dataDirectory());
        QCOMPARE(QDir::cleanPath(FileHelper::AxoFilePath()), data.filePath(QStringLiteral("axodata")));
        QCOMPARE(QDir::cleanPath(FileHelper::AxoImgsFilePath()), data.filePath(QStringLiteral("axodata/imgs")));
        QCOMPARE(QDir::cleanPath(*FileHelper::examImageDirectory(QStringLiteral("az900"))),
                 data.filePath(QStringLiteral("axodata/imgs/az900")));
    }

    void deleteFile()
    {
        TestEnvironment env;
        // An empty path and a missing file must both pass quietly: an exception leaving the slot
        // would fail the test.
        FileHelper::DeleteFile(QString());
        FileHelper::DeleteFile(env.path(QStringLiteral("missing.axo")));
        const QString path = env.path(QStringLiteral("stored.axo"));
        writeFile(path);
        FileHelper::DeleteFile(path);
        QVERIFY(!QFileInfo::exists(path));
    }

    void directoryIsNotDeletedAsAFile()
    {
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("stored.axo"));
        // Writing a file below stored.axo makes stored.axo itself a directory, one with something
        // in it to lose.
        writeFile(path + QStringLiteral("/inside"));
        FileHelper::DeleteFile(path);
        QVERIFY(QFileInfo::exists(path + QStringLiteral("/inside")));
    }

    void deleteFileFailureNamesPathAndReason()
    {
        TestEnvironment env;
        const QString directory = env.path(QStringLiteral("kept"));
        const QString path = directory + QStringLiteral("/stored.axo");
        writeFile(path);
        Unprivileged::openUp(directory);
        // Mode 0555 takes write permission from the directory. On POSIX systems that permission,
        // not the file's own, decides whether an entry can be removed.
        Unprivileged::setMode(directory, 0555);
        {
            Unprivileged user;
            try {
                FileHelper::DeleteFile(path);
                QFAIL("the file was deleted from a read-only directory");
            } catch (const StoreError &error) {
                QCOMPARE(error.message(), QStringLiteral("cannot delete %1: Permission denied").arg(path));
            }
        }
        // Write permission comes back once the Unprivileged object is gone, since the directory's
        // entries could not be removed in a cleanup without it.
        Unprivileged::setMode(directory, 0755);
        QVERIFY(QFileInfo::exists(path));
    }

    void uniqueCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "3f9a-az900" << true;
        QTest::newRow("blanks and dots inside") << " a.b c " << true;
        QTest::newRow("glob characters") << "A*?[x]" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("colon") << "C:x" << false;
        QTest::newRow("parent path") << "../../etc" << false;
    }

    void uniqueCodes()
    {
        QFETCH(QString, code);
        QFETCH(bool, safe);
        QCOMPARE(FileHelper::isSafeUniqueCode(code), safe);
        // The predicate and the optional path must agree on each row, so a refused code also
        // yields no directory.
        QCOMPARE(FileHelper::examImageDirectory(code).has_value(), safe);
    }

    void imageNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "q1.jpg" << true;
        QTest::newRow("sub-directory") << "sub/q1.png" << true;
        QTest::newRow("backslash sub-directory") << "sub\\q1.png" << true;
        // Two dots are refused only as a whole segment, not as part of a longer name.
        QTest::newRow("dots in name") << "q..1.jpg" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("absolute backslash") << "\\\\server\\share\\x" << false;
        QTest::newRow("drive") << "C:x.jpg" << false;
        QTest::newRow("parent") << "../q1.jpg" << false;
        QTest::newRow("parent inside") << "a/../../q1.jpg" << false;
        QTest::newRow("parent backslash") << "a\\..\\..\\q1.jpg" << false;
        // Splitting at just one kind of separator would leave a/.. or ..\q1.jpg in one piece and
        // hide the parent step.
        QTest::newRow("parent between both separators") << "a/..\\q1.jpg" << false;
        // A colon matters only in the form of a Windows drive, an ASCII letter and a colon at the
        // very start: C:x.jpg is refused, the same text after a/ is accepted.
        QTest::newRow("colon after a letter inside") << "a/C:x.jpg" << true;
        QTest::newRow("colon after a non-ASCII letter") << "\u00c9:x.jpg" << true;
        // The last segment has to name a file; here it is empty, and in the next row it is a
        // single dot.
        QTest::newRow("ends in a directory") << "sub/" << false;
        QTest::newRow("ends in a dot") << "sub\\." << false;
    }

    void nameSegments_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("skipped");
        QTest::newRow("plain") << "q1.jpg" << QStringList{"q1.jpg"} << QStringList{"q1.jpg"};
        QTest::newRow("both separators") << "a\\b/c.jpg" << QStringList{"a", "b", "c.jpg"} << QStringList{"a", "b", "c.jpg"};
        // Four separators give five parts, three of them empty; skipping the empty ones leaves a
        // and b.
        QTest::newRow("empty parts") << "/a//b\\" << QStringList{"", "a", "", "b", ""} << QStringList{"a", "b"};
        QTest::newRow("empty") << "" << QStringList{""} << QStringList{};
    }

    // As QString::split at the regular expression [\\/] would give them.
    void nameSegments()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, skipped);
        QCOMPARE(FileHelper::nameSegments(name), kept);
        QCOMPARE(FileHelper::nameSegments(name, Qt::SkipEmptyParts), skipped);
    }

    void imageNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(FileHelper::isSafeImageName(name), safe);
        QCOMPARE(FileHelper::imageFilePath(QStringLiteral("/imgs/u1"), name).has_value(), safe);
    }

    void imageFileName_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("stored");
        QTest::newRow("jpg upper case") << "q1.JPG" << "q1.JPG";
        QTest::newRow("jpg") << "q1.jpg" << "q1.jpg";
        // The suffix is appended, not exchanged, so q1.png and q1.jpg in one exam do not end up as
        // the same stored file. A name already ending in .jpg, in either case, stays as it is.
        QTest::newRow("png") << "q1.png" << "q1.png.jpg";
        QTest::newRow("no extension") << "q1" << "q1.jpg";
    }

    void imageFileName()
    {
        QFETCH(QString, entry);
        QFETCH(QString, stored);
        QCOMPARE(FileHelper::imageFileName(entry), stored);
        QCOMPARE(FileHelper::imageFilePath(QStringLiteral("/imgs/u1"), entry), std::optional<QString>("/imgs/u1/" + stored));
    }

    void isDirectlyInside()
    {
        TestEnvironment env;
        const QString root = env.path(QStringLiteral("root"));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/child")));
        QVERIFY(FileHelper::isDirectlyInside(root + QStringLiteral("/child"), root));
        // The path need not exist to count as inside.
        QVERIFY(FileHelper::isDirectlyInside(root + QStringLiteral("/not-yet"), root));
        QVERIFY(FileHelper::isDirectlyInside(root + QStringLiteral("/x/../child"), root));
        QVERIFY(!FileHelper::isDirectlyInside(root + QStringLiteral("/child/deeper"), root));
        // This resolves to root itself, which is not inside root.
        QVERIFY(!FileHelper::isDirectlyInside(root + QStringLiteral("/child/.."), root));
        QVERIFY(!FileHelper::isDirectlyInside(root, root));
        QVERIFY(!FileHelper::isDirectlyInside(env.path(QStringLiteral("elsewhere")), root));
        // By its text the link lies directly in root, but it leads to env.root(), so the answer
        // has to come from the resolved location.
        QVERIFY(QFile::link(env.root(), root + QStringLiteral("/link")));
        QVERIFY(!FileHelper::isDirectlyInside(root + QStringLiteral("/link"), root));
    }

    void existenceIsCachedPerPathText()
    {
        TestEnvironment env;
        const QString path = env.path(QStringLiteral("imgs/q1.jpg"));
        QVERIFY(!FileExistenceCache::exists(path));
        writeFile(path);
        // The first lookup stored "missing" for this text, and creating the file afterwards does
        // not change that answer.
        QVERIFY(!FileExistenceCache::exists(path));
        // Another text for the same file is a new entry.
        QVERIFY(FileExistenceCache::exists(env.path(QStringLiteral("imgs/./q1.jpg"))));

        // A second name is needed because q1.jpg already has an answer in the cache.
        const QString shown = env.path(QStringLiteral("imgs/q2.jpg"));
        writeFile(shown);
        QVERIFY(FileExistenceCache::exists(shown));
        QVERIFY(QFile::remove(shown));
        // A positive answer outlives the file in the same way.
        QVERIFY(FileExistenceCache::exists(shown));
        // A directory is not an image file.
        QVERIFY(!FileExistenceCache::exists(env.path(QStringLiteral("imgs"))));
    }
};

QTEST_GUILESS_MAIN(TestFileHelper)
#include "tst_filehelper.moc"
