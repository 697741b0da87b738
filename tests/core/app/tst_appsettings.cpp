// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/AppSettings.h"
#include "support/TestEnvironment.h"

#include <QtTest>

// Checks how AppSettings::current() puts its values together from environment variables, the
// config file and built-in defaults, and what problems() reports about them. Each test first
// prepares its sources through its own TestEnvironment and only then asks for the settings. Bad
// values are not refused on reading: they show up as messages in problems(), which name the
// setting.
class TestAppSettings : public QObject
{
    Q_OBJECT

private slots:
    void defaults()
    {
        TestEnvironment env;
        const AppSettings &settings = AppSettings::current();
        QCOMPARE(settings.examKey, QString::fromLatin1(AppSettings::defaultExamKey));
        QCOMPARE(settings.tokenKey, QString::fromLatin1(AppSettings::defaultTokenKey));
        // The addresses are spelled out here, while the keys are compared with the class's own
        // constants, so a changed default address fails this test and a changed default key does
        // not.
        QCOMPARE(settings.accountUrl, QStringLiteral("http://127.0.0.1:8420/"));
        QCOMPARE(settings.imageUrl, QStringLiteral("http://127.0.0.1:8420/images/"));
        QVERIFY(settings.problems().isEmpty());
    }

    // Three settings show the three layers: the account URL is in both sources and the variable
    // wins, the image URL is only in the file, and the exam key is in neither and keeps its
    // default.
    void environmentBeatsFileBeatsDefault()
    {
        TestEnvironment env;
        env.writeConfig({{"account_url", "http://file.example/"}, {"image_url", "http://file.example/img/"}});
        env.setVariable("QUIZMERE_ACCOUNT_URL", QStringLiteral("https://env.example/api/"));
        const AppSettings &settings = AppSettings::current();
        QCOMPARE(settings.accountUrl, QStringLiteral("https://env.example/api/"));
        QCOMPARE(settings.imageUrl, QStringLiteral("http://file.example/img/"));
        QCOMPARE(settings.examKey, QString::fromLatin1(AppSettings::defaultExamKey));
    }

    void badSettingsAreNamedWithoutTheirValue_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("named");
        QTest::newRow("20-byte exam key") << QByteArray("QUIZMERE_EXAM_KEY") << QStringLiteral("abcdefghijklmnopqrst") << "exam key";
        // Key length is counted in bytes, not characters: each accented letter takes two bytes in
        // UTF-8, so 16 characters come to more than 16 bytes.
        QTest::newRow("16 characters, more bytes") << QByteArray("QUIZMERE_TOKEN_KEY") << QStringLiteral("ééééééééééééééé1") << "token key";
        QTest::newRow("empty key") << QByteArray("QUIZMERE_EXAM_KEY") << QString() << "exam key";
        // A service URL has to end in a slash, use a web scheme and name a host; this row and the
        // next two each break one of these.
        QTest::newRow("url without slash") << QByteArray("QUIZMERE_ACCOUNT_URL") << QStringLiteral("http://h/api") << "account service URL";
        QTest::newRow("ftp url") << QByteArray("QUIZMERE_IMAGE_URL") << QStringLiteral("ftp://h/") << "image server URL";
        QTest::newRow("no host") << QByteArray("QUIZMERE_IMAGE_URL") << QStringLiteral("http:///x/") << "image server URL";
    }
    void badSettingsAreNamedWithoutTheirValue()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QString, value);
        QFETCH(QString, named);
        TestEnvironment env;
        env.setVariable(variable.constData(), value);
        const QStringList problems = AppSettings::current().problems();
        // Exactly one problem, since the other settings keep their defaults, which defaults()
        // shows to have none.
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.first().contains(named), qPrintable(problems.first()));
        // Keys are secret, so the message must not repeat them. An empty value is skipped because
        // every string contains the empty string.
        if (variable.endsWith("_KEY") && !value.isEmpty())
            QVERIFY(!problems.first().contains(value));
    }

    void keysOfEveryLengthAreAccepted_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("16") << QString(16, QLatin1Char('k'));
        QTest::newRow("24") << QString(24, QLatin1Char('k'));
        QTest::newRow("32") << QString(32, QLatin1Char('k'));
    }
    // The 16, 24 and 32 letters are ASCII, so characters and bytes agree. The key comes from the
    // config file here, whereas the bad keys above come from variables.
    void keysOfEveryLengthAreAccepted()
    {
        QFETCH(QString, key);
        TestEnvironment env;
        env.writeConfig({{"exam_key", key}});
        QCOMPARE(AppSettings::current().examKey, key);
        QVERIFY(AppSettings::current().problems().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAppSettings)
#include "tst_appsettings.moc"
