// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/LibraryPaths.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Checks how a stored path is carried over to the current data directory, and how such a path
// splits into a data directory and a place in the axodata layout. Both tests are driven by tables.
// resolve builds real directories for each row, because the result depends on which files exist,
// while placeOf works on text alone.
class TestLibraryPaths : public QObject
{
    Q_OBJECT

private slots:
    void resolve_data();
    void resolve();
    void placeOf_data();
    void placeOf();
};

// Paths are written with placeholders: @here is the current data directory, @link a symbolic
// link to it, @other another data directory (which holds other/axodata/kept.axo), @gone a data
// directory that no longer exists. The current one holds axodata/a.axo and axodata/imgs/AZ-900.
void TestLibraryPaths::resolve_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("in the current library") << "@here/axodata/a.axo" << "@here/axodata/a.axo";
    QTest::newRow("in the current library, missing") << "@here/axodata/b.axo" << "@here/axodata/b.axo";
    // The link's spelling is kept, though it leads to the current directory.
    QTest::newRow("through a link to it") << "@link/axodata/imgs/AZ-900" << "@link/axodata/imgs/AZ-900";
    QTest::newRow("with a .. segment") << "@here/axodata/imgs/../a.axo" << "@here/axodata/imgs/../a.axo";
    QTest::newRow("moved, copy here") << "@gone/axodata/a.axo" << "@here/axodata/a.axo";
    QTest::newRow("moved, pictures here") << "@gone/axodata/imgs/AZ-900" << "@here/axodata/imgs/AZ-900";
    // With no file in either place, the result still points into the current library.
    QTest::newRow("moved, nothing anywhere") << "@gone/axodata/b.axo" << "@here/axodata/b.axo";
    // When both libraries hold the file, the current one wins; the next row falls back to the
    // other library because only that one has it.
    QTest::newRow("copied, both there") << "@other/axodata/a.axo" << "@here/axodata/a.axo";
    QTest::newRow("another library that alone holds it") << "@other/axodata/kept.axo" << "@other/axodata/kept.axo";
    // Backslashes count as separators, and the part from axodata on is joined to the current
    // directory with forward slashes.
    QTest::newRow("from a Windows computer") << "C:\\Users\\ann\\AppData\\Roaming\\Quizmere\\axodata\\imgs\\AZ-900"
                                             << "@here/axodata/imgs/AZ-900";
    // Without an axodata segment there is nothing to carry over, so the text comes back unchanged.
    QTest::newRow("outside any layout") << "@other/exams/a.axo" << "@other/exams/a.axo";
    QTest::newRow("the image root itself") << "@gone/axodata/imgs" << "@gone/axodata/imgs";
}

void TestLibraryPaths::resolve()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    TestEnvironment env;
    const QString here = env.dataDirectory();
    TestFiles::write(here + QStringLiteral("/axodata/a.axo"), "a");
    TestFiles::write(here + QStringLiteral("/axodata/imgs/AZ-900/q1.jpg"), "q");
    // a.axo exists in both libraries and kept.axo only in the other one, which is what tells the
    // two @other rows apart.
    TestFiles::write(env.path(QStringLiteral("other/axodata/a.axo")), "a");
    TestFiles::write(env.path(QStringLiteral("other/axodata/kept.axo")), "k");
    QVERIFY(QFile::link(here, env.path(QStringLiteral("link"))));
    // The text is taken by value because replace edits it in place. Stored and expected paths go
    // through the same substitution, so the rows do not depend on where the environment lies.
    const auto fill = [&](QString text) {
        return text.replace(QLatin1String("@here"), here)
            .replace(QLatin1String("@link"), env.path(QStringLiteral("link")))
            .replace(QLatin1String("@other"), env.path(QStringLiteral("other")))
            .replace(QLatin1String("@gone"), env.path(QStringLiteral("gone")));
    };
    QCOMPARE(LibraryPaths::resolve(fill(stored)), fill(expected));
}

void TestLibraryPaths::placeOf_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("dataDirectory");
    QTest::addColumn<QString>("inLayout");
    QTest::newRow("copy") << "/home/ann/.local/share/Quizmere/axodata/AZ-900.axo" << "/home/ann/.local/share/Quizmere"
                          << "axodata/AZ-900.axo";
    QTest::newRow("pictures") << "/data/axodata/imgs/AZ-900" << "/data" << "axodata/imgs/AZ-900";
    QTest::newRow("a copy named imgs is the image root") << "/data/axodata/imgs" << "" << "";
    QTest::newRow("deeper than a picture folder") << "/data/axodata/imgs/AZ-900/q1.jpg" << "" << "";
    // The data directory keeps its backslashes, while the place in the layout is given with
    // forward slashes.
    QTest::newRow("Windows") << "D:\\Quizmere\\axodata\\x.axo" << "D:\\Quizmere" << "axodata/x.axo";
    QTest::newRow("no data directory before") << "axodata/x.axo" << "" << "";
}

void TestLibraryPaths::placeOf()
{
    QFETCH(QString, stored);
    QFETCH(QString, dataDirectory);
    QFETCH(QString, inLayout);
    const std::optional<LibraryPaths::Place> place = LibraryPaths::placeOf(stored);
    // An empty inLayout in the table means that no place is expected; the fields are compared only
    // when there is one.
    QCOMPARE(place.has_value(), !inLayout.isEmpty());
    if (place) {
        QCOMPARE(place->dataDirectory, dataDirectory);
        QCOMPARE(place->inLayout, inLayout);
    }
}

QTEST_GUILESS_MAIN(TestLibraryPaths)
#include "tst_librarypaths.moc"
