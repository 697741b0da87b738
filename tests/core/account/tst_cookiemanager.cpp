// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/account/CookieManager.h"
#include "core/app/Global.h"
#include "support/TestEnvironment.h"

#include <QtTest>

using Headers = QList<QPair<QByteArray, QByteArray>>;

// Checks how the session cookie moves from a response into memory and the preferences, and from
// there into the next request. The tests hand status codes and header lists straight to a
// CookieManager, without a network. Each opens a TestEnvironment and calls Global::init first,
// because the manager keeps its cookie in Global::prefs.
class TestCookieManager : public QObject
{
    Q_OBJECT

private slots:
    // Only status 200 stores a cookie and 401 drops it; the other statuses tried leave the old one
    // alone.
    void responseStatusDecides_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<Headers>("headers");
        QTest::addColumn<QString>("expected"); // the cookie afterwards; "-" for none

        // Qt hands over repeated Set-Cookie headers as one value joined by line breaks. The part
        // before the first break is kept, here "a=1; Path=/; HttpOnly".
        const Headers two{{"Content-Type", "application/json"},
                          {"set-cookie", "a=1; Path=/; HttpOnly\nb=2; Path=/"}};
        QTest::newRow("200 keeps the first of two, attributes and all") << 200 << two << "a=1; Path=/; HttpOnly";
        QTest::newRow("200 header name in any case") << 200 << Headers{{"SET-COOKIE", "c=3"}} << "c=3";
        QTest::newRow("200 without set-cookie keeps the old") << 200 << Headers{{"Content-Length", "2"}} << "old=0";
        QTest::newRow("201 does not store") << 201 << Headers{{"Set-Cookie", "d=4"}} << "old=0";
        QTest::newRow("500 does not store") << 500 << Headers{{"Set-Cookie", "d=4"}} << "old=0";
        // The cookie sent along with a 401 is ignored, not stored in place of the old one.
        QTest::newRow("401 clears") << 401 << Headers{{"Set-Cookie", "d=4"}} << "-";
    }

    void responseStatusDecides()
    {
        QFETCH(int, status);
        QFETCH(Headers, headers);
        QFETCH(QString, expected);
        TestEnvironment env;
        Global::init();
        CookieManager manager;
        // An old cookie is put in place first, so that "kept" and "cleared" have different
        // outcomes.
        manager._persistCookie(QStringLiteral("old=0"));

        manager.onResponse(status, headers);

        // Memory and preferences are compared separately, because they have to change together.
        const auto stored = Global::prefs->getString(QStringLiteral("cookie"));
        if (expected == QLatin1String("-")) {
            QVERIFY(!manager.cookie.has_value());
            QVERIFY(!stored.has_value());
        } else {
            QCOMPARE(manager.cookie, expected);
            QCOMPARE(stored, expected);
        }
    }

    void aNewManagerReadsTheStoredCookie()
    {
        TestEnvironment env;
        Global::init();
        CookieManager first;
        first.onResponse(200, {{"Set-Cookie", "qm_session=abc; Max-Age=604800; HttpOnly"}});

        // As at the next start: the preferences are opened again and a new manager reads them.
        Global::prefs.reset();
        Global::init();
        CookieManager second;
        // Constructing a manager reads nothing; the cookie is there only after initCookie.
        QVERIFY(!second.cookie.has_value());
        second.initCookie();
        QCOMPARE(second.cookie, QStringLiteral("qm_session=abc; Max-Age=604800; HttpOnly"));
    }

    void noStoredCookieReadsAsNone()
    {
        TestEnvironment env;
        Global::init();
        CookieManager manager;
        // initCookie must overwrite what is in memory even when the store is empty, or a stale
        // session would live on.
        manager.cookie = QStringLiteral("stale=1");
        manager.initCookie();
        QVERIFY(!manager.cookie.has_value());
    }

    void requestCarriesTheCookieOnlyWhenThereIsOne()
    {
        TestEnvironment env;
        Global::init();
        CookieManager manager;
        // A cookie header left in the list is removed whatever its case, even when there is none
        // to put in its place.
        Headers headers{{"Accept", "application/json"}, {"cookie", "left=over"}};
        manager.onRequest(headers);
        QCOMPARE(headers, (Headers{{"Accept", "application/json"}}));

        manager._persistCookie(QStringLiteral("qm_session=xyz; Path=/"));
        // The cookie goes out exactly as it was stored, attributes included.
        manager.onRequest(headers);
        QCOMPARE(headers, (Headers{{"Accept", "application/json"}, {"Cookie", "qm_session=xyz; Path=/"}}));
    }
};

QTEST_GUILESS_MAIN(TestCookieManager)
#include "tst_cookiemanager.moc"
