// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/AppPaths.h"
#include "core/app/Global.h"
#include "support/TestEnvironment.h"

#include <QtTest>

// Runs Global::init() against different states of the data directory and the preferences file, and
// checks the directories, the first-run mark and the profile that result. Global::user and
// Global::prefs are static and shared by all tests, so each test creates its TestEnvironment,
// prepares the disk and then calls init() to replace what an earlier test left. A second init()
// within a test stands for the next start of the program.
class TestGlobal : public QObject
{
    Q_OBJECT

    static QString support(const QString &relative)
    {
        return QDir(AppPaths::applicationSupportDirectory()).filePath(relative);
    }
    // Stores raw text under the profile key before init() runs, so malformed profiles can be
    // planted. A failing QVERIFY leaves only this helper: the calling test is marked as failed but
    // goes on.
    static void storeProfileText(const QString &text)
    {
        Preferences prefs(AppPaths::preferencesFile());
        QVERIFY(prefs.setString(Global::profileKey, text));
    }

private slots:
    void firstStartCreatesDirectoriesAndSetsFirstRun()
    {
        TestEnvironment env;
        Global::init();
        QVERIFY(QFileInfo(support("axodata")).isDir());
        QVERIFY(QFileInfo(support(Global::ExamImgsFilesDirectory)).isDir());
        QCOMPARE(Global::prefs->getBool(Global::firstRunKey), std::optional<bool>(true));
        QVERIFY(!Global::user.isLoggedIn());
    }

    // The first init() creates the directory and records the first run. The second one finds that
    // record and must not bring back a directory that was removed in between.
    void laterStartDoesNotRecreateRemovedDataDirectory()
    {
        TestEnvironment env;
        Global::init();
        QVERIFY(QDir(support("axodata")).removeRecursively());
        Global::init();
        QVERIFY(!QFileInfo::exists(support("axodata")));
    }

    // The images directory is made only along with a new data directory. Here axodata exists
    // before the first start, so no images directory appears, yet the first run is still recorded.
    void existingDataDirectoryWithoutImagesIsLeftAlone()
    {
        TestEnvironment env;
        QVERIFY(QDir().mkpath(support("axodata")));
        Global::init();
        QVERIFY(!QFileInfo::exists(support(Global::ExamImgsFilesDirectory)));
        QCOMPARE(Global::prefs->getBool(Global::firstRunKey), std::optional<bool>(true));
    }

    void uncreatableDataDirectoryIsLoggedAndStartGoesOn()
    {
        TestEnvironment env;
        // A regular file cannot contain a directory, so creating blocker/data fails whatever
        // rights the user running the test has.
        QFile blocker(env.path("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        env.setVariable("QUIZMERE_DATA_DIR", env.path("blocker/data"));
        // Must be set before init(). It also makes the test fail if no such message is logged.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("cannot"));
        Global::init();
        QVERIFY(!Global::user.isLoggedIn());
        // prefs can still be asked after the failure, but holds no first-run mark.
        QVERIFY(!Global::prefs->getBool(Global::firstRunKey).has_value());
    }

    void profileIsReadAtStart()
    {
        TestEnvironment env;
        // A null login falls back to the email, and the count is given as a string, "3", which is
        // read as the number 3.
        storeProfileText(R"({"name":"Ann","email":"a@b.cd","login":null,"token":"t","total_exmas":"3"})");
        Global::init();
        QCOMPARE(Global::user.login, std::optional<QString>("a@b.cd"));
        QCOMPARE(Global::user.total_exmas, 3);
    }

    void unreadableProfileMeansLoggedOutAndIsKept_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not JSON") << QStringLiteral("{nope");
        QTest::newRow("not an object") << QStringLiteral(R"(["login"])");
        // In this row and the next the login itself is fine, but one bad field makes the whole
        // profile unreadable; no partly filled user is kept.
        QTest::newRow("wrong type") << QStringLiteral(R"({"login":"x","email":5})");
        QTest::newRow("bad date") << QStringLiteral(R"({"login":"x","createtime":"soon"})");
    }
    void unreadableProfileMeansLoggedOutAndIsKept()
    {
        QFETCH(QString, stored);
        TestEnvironment env;
        storeProfileText(stored);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("read profile failed"));
        Global::init();
        QVERIFY(!Global::user.isLoggedIn());
        // The stored text must be unchanged: init() may not overwrite a profile it could not read
        // with an empty one.
        QCOMPARE(Global::prefs->getString(Global::profileKey), std::optional<QString>(stored));
    }

    void malformedProfileIsLoggedWithoutItsText()
    {
        TestEnvironment env;
        // The text breaks off inside the name, so a parser message quoting its last token would
        // reveal that name. The pattern below is anchored at both ends and leaves no room for it.
        storeProfileText(QStringLiteral("{\"login\":\"x\",\"name\":\"Ada Secretname"));
        // The position and the kind only: the parser's own message quotes the text it last read.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^read profile failed: JSON syntax error 101 at byte \\d+$"));
        Global::init();
        QVERIFY(!Global::user.isLoggedIn());
    }

    void corruptPreferencesFileStartsLoggedOut()
    {
        TestEnvironment env;
        // Nothing has created the data directory yet, and QFile does not create missing parent
        // directories.
        QVERIFY(QDir().mkpath(env.dataDirectory()));
        QFile file(AppPaths::preferencesFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        static const char garbage[] = "\x00\xff[[[\n=garbage\x01";
        // The length is passed explicitly because the first byte is zero and would end a C string
        // at once; the minus one drops the terminator the compiler adds.
        file.write(garbage, sizeof garbage - 1);
        file.close();
        Global::init();
        QVERIFY(!Global::user.isLoggedIn());
    }

    void savedProfileHasNoTokenAndIsPrivate()
    {
        TestEnvironment env;
        Global::init();
        Global::user.login = QStringLiteral("ann");
        Global::user.token = QStringLiteral("very-secret");
        Global::saveProfile();
        const QString stored = Global::prefs->getString(Global::profileKey).value_or(QString());
        // The token key is still written, with null as its value, rather than left out.
        QVERIFY(stored.contains(QLatin1String("\"token\":null")));
        QFile file(AppPaths::preferencesFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Searches the raw bytes of the file, so the token is found wherever in it it might have
        // been written.
        QVERIFY(!file.readAll().contains("very-secret"));
        // The mask keeps only the read and write bits of group and others, and none of them may be
        // set.
        QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());

        // Read back by a new start: the token stays in memory only.
        Global::user = User{};
        // The user was cleared just before, so the login "ann" can only come from the file.
        Global::init();
        QCOMPARE(Global::user.login, std::optional<QString>("ann"));
        QVERIFY(!Global::user.token.has_value());
    }
};

QTEST_GUILESS_MAIN(TestGlobal)
#include "tst_global.moc"
