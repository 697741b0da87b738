// SPDX-License-Identifier: GPL-3.0-or-later
#include "PostgresInstance.h"
#include "ServerFixture.h"

#include <QSet>
#include <QtTest>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

const QString ada = QStringLiteral("ada@example.com");
const QString bob = QStringLiteral("bob@example.com");
const QString password = QStringLiteral("abcd1234");

// One entry of a push. The base is the version the sender last saw on the server, and stays empty
// for a run it believes to be new. The data is text that the server keeps and returns unchanged;
// it need not be JSON.
struct Run
{
    QString code;
    QString version;
    QString base;
    bool deleted = false;
    QByteArray data;
};

// Leaves out fields instead of sending them empty: no base for a new run, and no data for a
// deleted one. The data goes in as a JSON string, not as a nested object, so its own quotes are
// escaped and the text comes back exactly as it was sent.
QByteArray pushBody(const QList<Run> &runs)
{
    Json list = Json::array();
    for (const Run &run : runs) {
        Json entry{{"code", run.code.toStdString()}, {"version", run.version.toStdString()}};
        if (!run.base.isEmpty())
            entry["base"] = run.base.toStdString();
        if (run.deleted)
            entry["deleted"] = true;
        else
            entry["data"] = run.data.toStdString();
        list.push_back(std::move(entry));
    }
    return QByteArray::fromStdString(Json{{"runs", list}}.dump());
}

// The last argument turns off exceptions: a body that is not JSON gives a discarded value, and the
// test fails on its checks instead of ending in an exception.
Json parsed(const ServerFixture::Answer &answer)
{
    return Json::parse(answer.body.toStdString(), nullptr, false);
}

// The results of a push that was answered 200.
Json pushed(ServerFixture &fixture, const QByteArray &cookie, const QList<Run> &runs)
{
    const auto answer = fixture.post(QStringLiteral("/sync/push"), pushBody(runs), cookie);
    if (answer.status != 200)
        qWarning() << "push answered" << answer.status << answer.body;
    // After a refusal the list holds a single empty object, so that a caller's [0] has something
    // to refer to. The warning above shows what the server really answered.
    return answer.status == 200 ? parsed(answer)["results"] : Json::array({Json::object()});
}

// The cursor is the last number the client has seen, and 0 asks for everything. A limit of 0 is
// not sent, which leaves the page size to the server.
ServerFixture::Answer pull(ServerFixture &fixture, const QByteArray &cookie, qint64 after, int limit = 0)
{
    Json body{{"after", after}};
    if (limit > 0)
        body["limit"] = limit;
    return fixture.post(QStringLiteral("/sync/pull"), QByteArray::fromStdString(body.dump()), cookie);
}

// Every change after the cursor, page by page.
Json allChanges(ServerFixture &fixture, const QByteArray &cookie, int limit = 0)
{
    Json all = Json::array();
    qint64 cursor = 0;
    // The bound ends the loop even if the server kept reporting more pages without moving on.
    for (int pages = 0; pages < 1000; ++pages) {
        const auto answer = pull(fixture, cookie, cursor, limit);
        if (answer.status != 200) {
            qWarning() << "pull answered" << answer.status << answer.body;
            // One empty object and not an empty list, so a failed pull cannot pass for an account
            // without runs in the tests that check for emptiness.
            return Json::array({Json::object()});
        }
        const Json page = parsed(answer);
        for (const Json &change : page["changes"])
            all.push_back(change);
        // The next page starts from the cursor the server returned. It need not grow by the page
        // size, as numbers have gaps where a run has moved on to a later one.
        cursor = page["cursor"].get<qint64>();
        if (!page["more"].get<bool>())
            break;
    }
    return all;
}

// Sets small limits so that a few runs reach them: the bytes of one run's data, the number of runs
// in an account, and the bytes of all its runs together. Other settings keep their defaults.
ServerSettings withLimits(qint64 runBytes, int accountRuns, qint64 accountBytes)
{
    ServerSettings settings;
    settings.syncLimits.runBytes = runBytes;
    settings.syncLimits.accountRuns = accountRuns;
    settings.syncLimits.accountBytes = accountBytes;
    return settings;
}

} // namespace

// Each test, and each data row, starts its own fixture with a new account. That is why the
// expected sequence numbers can be written out, starting from 1.
class TestRunSync : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pushedRunsArePulledInOrder();
    void aRepeatedPushIsStoredOnce();
    void anotherVersionNeedsTheStoredOneAsBase();
    void deletionsArePulledAsTombstones();
    void pagesGiveEveryChangeOnce();
    void onlyTheAccountsOwnRuns();
    void removingTakesOnlyTheAccountsRuns();
    void requestsWithoutASessionAreRefused_data();
    void requestsWithoutASessionAreRefused();
    void malformedRequestsAreRefused_data();
    void malformedRequestsAreRefused();
    void aRunAboveItsLimitIsRefusedWithAReason();
    void theAccountsLimitsRefuseTheWholePush();
    void onlyThePushMayCarryLargeBodies();
    void pushesAtOnceGetDistinctNumbers();
};

// Runs once before the other tests. Without the environment variable the && stops early and the
// storage is left as it is. If PostgreSQL was asked for but cannot be had, the skip here skips all
// the tests, so they do not pass on the wrong database.
void TestRunSync::initTestCase()
{
    // The same cases on PostgreSQL, as the test's second ctest entry runs them.
    if (qEnvironmentVariableIsSet("QUIZMERE_TEST_POSTGRES") && !ServerFixture::usePostgres())
        QSKIP(qPrintable(QStringLiteral("no PostgreSQL for this test: ") + PostgresInstance::unavailableReason()));
}

void TestRunSync::pushedRunsArePulledInOrder()
{
    ServerFixture fixture;
    const QByteArray cookie = fixture.registerAccount(ada, password);
    // The data holds quotes and a letter outside ASCII, to show that it survives both JSON layers
    // and the database unchanged.
    const Json results = pushed(fixture, cookie, {{"run-1", "v1", {}, false, R"({"score":80,"title":"Net+ ü"})"},
                                                  {"run-2", "v1", {}, false, "{}"}});
    QCOMPARE(results.size(), size_t(2));
    QCOMPARE(results[0]["status"], "stored");
    QCOMPARE(results[0]["seq"], 1);
    QCOMPARE(results[1]["seq"], 2);

    const auto answer = pull(fixture, cookie, 0);
    QCOMPARE(answer.status, 200);
    const Json page = parsed(answer);
    QCOMPARE(page["changes"].size(), size_t(2));
    QCOMPARE(page["changes"][0]["code"], "run-1");
    QCOMPARE(page["changes"][0]["data"], R"({"score":80,"title":"Net+ ü"})");
    QCOMPARE(page["changes"][0]["deleted"], false);
    QCOMPARE(page["cursor"], 2);
    QCOMPARE(page["more"], false);

    // A client that is up to date gets no changes and its own cursor back, so it can store the
    // returned cursor without checking for an empty page.
    const Json nothing = parsed(pull(fixture, cookie, 2));
    QVERIFY(nothing["changes"].empty());
    QCOMPARE(nothing["cursor"], 2);
}

void TestRunSync::aRepeatedPushIsStoredOnce()
{
    // The answer of the first push was lost: the client sends it again.
    ServerFixture fixture;
    const QByteArray cookie = fixture.registerAccount(ada, password);
    const QList<Run> runs{{"run-1", "v1", {}, false, "{\"a\":1}"}};
    QCOMPARE(pushed(fixture, cookie, runs)[0]["status"], "stored");
    // The stored version equals the pushed one, so nothing is written: the status is "same", and
    // the number is the one given the first time.
    const Json again = pushed(fixture, cookie, runs)[0];
    QCOMPARE(again["status"], "same");
    QCOMPARE(again["seq"], 1);
    QCOMPARE(allChanges(fixture, cookie).size(), size_t(1));
    // The next change still takes the next number.
    QCOMPARE(pushed(fixture, cookie, {{"run-2", "v1", {}, false, "{}"}})[0]["seq"], 2);
}

// A push is accepted over a stored version only if its base names that version. Here home-1 is
// stored, work-1 comes without a base and is refused, and work-2 comes with base home-1 and
// replaces it.
void TestRunSync::anotherVersionNeedsTheStoredOneAsBase()
{
    ServerFixture fixture;
    const QByteArray cookie = fixture.registerAccount(ada, password);
    pushed(fixture, cookie, {{"run-1", "home-1", {}, false, "{\"at\":\"home\"}"}});

    // Another computer that has not seen home-1 gets a conflict and the version it must merge.
    const Json clash = pushed(fixture, cookie, {{"run-1", "work-1", {}, false, "{\"at\":\"work\"}"}})[0];
    QCOMPARE(clash["status"], "conflict");
    QCOMPARE(clash["version"], "home-1");
    QCOMPARE(clash["seq"], 1);
    QCOMPARE(allChanges(fixture, cookie)[0]["data"], "{\"at\":\"home\"}");

    // Having merged, it pushes on top of what it saw.
    const Json merged = pushed(fixture, cookie, {{"run-1", "work-2", "home-1", false, "{\"at\":\"both\"}"}})[0];
    QCOMPARE(merged["status"], "stored");
    // The refused push used up no number, so the merged version gets 2.
    QCOMPARE(merged["seq"], 2);
    const Json changes = allChanges(fixture, cookie);
    // The merge replaced the entry: a run has one change, its latest, and not a history.
    QCOMPARE(changes.size(), size_t(1));
    QCOMPARE(changes[0]["version"], "work-2");
    QCOMPARE(changes[0]["data"], "{\"at\":\"both\"}");
}

void TestRunSync::deletionsArePulledAsTombstones()
{
    ServerFixture fixture;
    const QByteArray cookie = fixture.registerAccount(ada, password);
    pushed(fixture, cookie, {{"run-1", "v1", {}, false, "{}"}, {"run-2", "v1", {}, false, "{}"}});
    // A deletion is pushed like any other version: it has a version of its own and needs the
    // stored one as its base. It takes number 3 after the two runs.
    const Json deleted = pushed(fixture, cookie, {{"run-1", "gone", "v1", true, {}}})[0];
    QCOMPARE(deleted["status"], "stored");

    // A computer that had everything up to 2 learns of the deletion.
    const Json page = parsed(pull(fixture, cookie, 2));
    QCOMPARE(page["changes"].size(), size_t(1));
    QCOMPARE(page["changes"][0]["code"], "run-1");
    QCOMPARE(page["changes"][0]["deleted"], true);
    // The tombstone keeps the code and version but carries no data.
    QVERIFY(!page["changes"][0].contains("data"));

    // A change made after it, on top of the deletion, brings the run back.
    QCOMPARE(pushed(fixture, cookie, {{"run-1", "v2", "gone", false, "{\"b\":2}"}})[0]["status"], "stored");
    const Json changes = allChanges(fixture, cookie);
    QCOMPARE(changes.size(), size_t(2));
    // The revived run has number 4 and run-2 still has 2, so run-1 now comes second.
    QCOMPARE(changes[1]["code"], "run-1");
    QCOMPARE(changes[1]["deleted"], false);
}

// The seven runs take the numbers 1 to 7, and the change to run-3 moves it from 4 to 8. With pages
// of three the client gets 1 to 3, then 5 to 7 across the gap, then 8 alone.
void TestRunSync::pagesGiveEveryChangeOnce()
{
    ServerFixture fixture;
    const QByteArray cookie = fixture.registerAccount(ada, password);
    QList<Run> runs;
    for (int i = 0; i < 7; ++i)
        runs << Run{QStringLiteral("run-%1").arg(i), "v1", {}, false, "{}"};
    pushed(fixture, cookie, runs);
    pushed(fixture, cookie, {{"run-3", "v2", "v1", false, "{\"x\":1}"}});

    const auto first = parsed(pull(fixture, cookie, 0, 3));
    QCOMPARE(first["changes"].size(), size_t(3));
    QCOMPARE(first["more"], true);
    // The cursor is the number of the last change on the page, here 3.
    QCOMPARE(first["cursor"], 3);

    // run-3 changed after it was first stored: it comes once, where its last change is.
    const Json all = allChanges(fixture, cookie, 3);
    QStringList codes;
    for (const Json &change : all)
        codes << QString::fromStdString(change["code"].get<std::string>());
    QCOMPARE(codes, QStringList({"run-0", "run-1", "run-2", "run-4", "run-5", "run-6", "run-3"}));
}

void TestRunSync::onlyTheAccountsOwnRuns()
{
    ServerFixture fixture;
    const QByteArray adaCookie = fixture.registerAccount(ada, password);
    const QByteArray bobCookie = fixture.registerAccount(bob, password);
    pushed(fixture, adaCookie, {{"run-1", "v1", {}, false, "{\"who\":\"ada\"}"}});

    QVERIFY(allChanges(fixture, bobCookie).empty());
    // Bob's run of the same code is his own: Ada's stays as it was, with no conflict either way.
    QCOMPARE(pushed(fixture, bobCookie, {{"run-1", "b1", {}, false, "{\"who\":\"bob\"}"}})[0]["status"], "stored");
    // The base v1 is the version of Ada's run, while Bob's own is b1. The conflict shows that a
    // base is compared only within the account that pushes.
    QCOMPARE(pushed(fixture, bobCookie, {{"run-1", "b2", "v1", true, {}}})[0]["status"], "conflict");
    const Json adas = allChanges(fixture, adaCookie);
    QCOMPARE(adas.size(), size_t(1));
    QCOMPARE(adas[0]["data"], "{\"who\":\"ada\"}");
    QCOMPARE(adas[0]["version"], "v1");
    const Json bobs = allChanges(fixture, bobCookie);
    QCOMPARE(bobs.size(), size_t(1));
    QCOMPARE(bobs[0]["data"], "{\"who\":\"bob\"}");
}

void TestRunSync::removingTakesOnlyTheAccountsRuns()
{
    // The limit of three runs matters at the end: the last push of three only fits if the removed
    // runs no longer count.
    ServerFixture fixture(withLimits(1000, 3, 1000000));
    const QByteArray adaCookie = fixture.registerAccount(ada, password);
    const QByteArray bobCookie = fixture.registerAccount(bob, password);
    pushed(fixture, adaCookie, {{"run-1", "v1", {}, false, "{}"}, {"run-2", "v1", {}, false, "{}"}, {"run-3", "v1", {}, false, "{}"}});
    // This takes number 4 and leaves two live runs and a tombstone.
    pushed(fixture, adaCookie, {{"run-3", "gone", "v1", true, {}}});
    pushed(fixture, bobCookie, {{"run-1", "b1", {}, false, "{\"who\":\"bob\"}"}});

    const auto answer = fixture.post(QStringLiteral("/sync/remove"), "{}", adaCookie);
    QCOMPARE(answer.status, 200);
    // The tombstone is not counted, though it goes too: the pull below finds nothing at all.
    QCOMPARE(parsed(answer)["removed"], 2);
    QVERIFY(allChanges(fixture, adaCookie).empty());
    const Json bobs = allChanges(fixture, bobCookie);
    QCOMPARE(bobs.size(), size_t(1));
    QCOMPARE(bobs[0]["data"], "{\"who\":\"bob\"}");

    // The numbers go on, so a computer's cursor of 4 still sees what comes next; a computer
    // that had run-1 sends it again on top of the version it knew, and the account's runs
    // count from nothing again.
    const Json again = pushed(fixture, adaCookie, {{"run-1", "v2", "v1", false, "{}"}, {"run-2", "v1", {}, false, "{}"},
                                                   {"run-4", "v1", {}, false, "{}"}});
    QCOMPARE(again.size(), size_t(3));
    QCOMPARE(again[0]["status"], "stored");
    // The base v1 names a version the server no longer has. As no run-1 is stored, that is no
    // conflict, and the run takes the number after 4.
    QCOMPARE(again[0]["seq"], 5);
    // Numbers 5, 6 and 7 lie after the old cursor. Had the count begun again at 1, this client
    // would have missed the new runs.
    const Json page = parsed(pull(fixture, adaCookie, 4));
    QCOMPARE(page["changes"].size(), size_t(3));
    QCOMPARE(parsed(fixture.post(QStringLiteral("/sync/remove"), "{}", adaCookie))["removed"], 3);
    QCOMPARE(fixture.post(QStringLiteral("/sync/remove"), "not json", adaCookie).status, 400);
}

// The bodies are valid, so the missing or unknown session is the only ground for refusal. The
// plain literals in the path column are stored as QString by QTest.
void TestRunSync::requestsWithoutASessionAreRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("cookie");
    QTest::addColumn<QByteArray>("body");
    const QByteArray push = pushBody({{"run-1", "x", {}, false, "{}"}});
    const QByteArray pullBody = "{\"after\":0}";
    QTest::newRow("push, no cookie") << "/sync/push" << QByteArray() << push;
    QTest::newRow("pull, no cookie") << "/sync/pull" << QByteArray() << pullBody;
    QTest::newRow("push, unknown session") << "/sync/push" << QByteArray("qm_session=abcdef0123456789") << push;
    QTest::newRow("pull, unknown session") << "/sync/pull" << QByteArray("qm_session=abcdef0123456789") << pullBody;
    QTest::newRow("remove, no cookie") << "/sync/remove" << QByteArray() << QByteArray("{}");
    QTest::newRow("remove, unknown session") << "/sync/remove" << QByteArray("qm_session=abcdef0123456789") << QByteArray("{}");
}

void TestRunSync::requestsWithoutASessionAreRefused()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, cookie);
    QFETCH(QByteArray, body);
    ServerFixture fixture;
    const QByteArray adaCookie = fixture.registerAccount(ada, password);
    pushed(fixture, adaCookie, {{"run-1", "v1", {}, false, "{}"}});
    QCOMPARE(fixture.post(path, body, cookie).status, 401);
    // Nothing was changed.
    const Json changes = allChanges(fixture, adaCookie);
    QCOMPARE(changes.size(), size_t(1));
    QCOMPARE(changes[0]["version"], "v1");
}

// Each row breaks one rule and is otherwise a usable request, apart from the first, which is not
// JSON at all. The test signs in, so the answer is 400 and not 401.
void TestRunSync::malformedRequestsAreRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("not JSON") << "/sync/push" << QByteArray("runs");
    QTest::newRow("no runs") << "/sync/push" << QByteArray("{\"runs\":[]}");
    QTest::newRow("runs not a list") << "/sync/push" << QByteArray("{\"runs\":{}}");
    QTest::newRow("no code") << "/sync/push" << QByteArray(R"({"runs":[{"version":"v","data":"{}"}]})");
    QTest::newRow("empty version") << "/sync/push" << QByteArray(R"({"runs":[{"code":"c","version":"","data":"{}"}]})");
    // The raw strings end and begin inside the quotes of the code value, so the 65 letters become
    // its text.
    QTest::newRow("code too long") << "/sync/push"
                                   << QByteArray(R"({"runs":[{"code":")" + QByteArray(65, 'c') + R"(","version":"v","data":"{}"}]})");
    QTest::newRow("no data") << "/sync/push" << QByteArray(R"({"runs":[{"code":"c","version":"v"}]})");
    // The number 1 does not pass for true: the flag has to be a JSON boolean.
    QTest::newRow("deleted not a flag") << "/sync/push" << QByteArray(R"({"runs":[{"code":"c","version":"v","deleted":1}]})");
    QTest::newRow("pull without cursor") << "/sync/pull" << QByteArray("{}");
    QTest::newRow("negative cursor") << "/sync/pull" << QByteArray("{\"after\":-1}");
    QTest::newRow("limit too high") << "/sync/pull" << QByteArray("{\"after\":0,\"limit\":100000}");
}

void TestRunSync::malformedRequestsAreRefused()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    ServerFixture fixture;
    const QByteArray cookie = fixture.registerAccount(ada, password);
    const auto answer = fixture.post(path, body, cookie);
    QCOMPARE(answer.status, 400);
    QVERIFY(!answer.body.isEmpty());
    QVERIFY(allChanges(fixture, cookie).empty());
}

void TestRunSync::aRunAboveItsLimitIsRefusedWithAReason()
{
    ServerFixture fixture(withLimits(1000, 100, 1000000));
    const QByteArray cookie = fixture.registerAccount(ada, password);
    // The limit is inclusive: 1000 bytes are stored, and 1001 in the next push are refused.
    QCOMPARE(pushed(fixture, cookie, {{"at-limit", "v1", {}, false, QByteArray(1000, 'a')}})[0]["status"], "stored");
    const auto answer = fixture.post(QStringLiteral("/sync/push"),
                                     pushBody({{"small", "v1", {}, false, "{}"}, {"big", "v1", {}, false, QByteArray(1001, 'a')}}),
                                     cookie);
    QCOMPARE(answer.status, 413);
    QVERIFY2(answer.body.contains("big") && answer.body.contains("1000 bytes"), answer.body.constData());
    // Only the run from the first push is there. The small run was within its limit, but a push is
    // kept as a whole or not at all.
    QCOMPARE(allChanges(fixture, cookie).size(), size_t(1));
}

// Each push is judged by what the account would hold afterwards, and refused as a whole if that is
// too much. The start is r1 with 1000 bytes and r2 with 2.
void TestRunSync::theAccountsLimitsRefuseTheWholePush()
{
    ServerFixture fixture(withLimits(1000, 3, 2500));
    const QByteArray cookie = fixture.registerAccount(ada, password);
    pushed(fixture, cookie, {{"r1", "v1", {}, false, QByteArray(1000, 'a')}, {"r2", "v1", {}, false, "{}"}});

    // Two more would be four runs: neither is kept.
    auto answer = fixture.post(QStringLiteral("/sync/push"),
                               pushBody({{"r3", "v1", {}, false, "{}"}, {"r4", "v1", {}, false, "{}"}}), cookie);
    QCOMPARE(answer.status, 413);
    QVERIFY2(answer.body.contains("at most 3 runs"), answer.body.constData());
    QCOMPARE(allChanges(fixture, cookie).size(), size_t(2));

    // Bytes: 1002 kept, 1000 + 1000 more passes 2500.
    answer = fixture.post(QStringLiteral("/sync/push"),
                          pushBody({{"r2", "v2", "v1", false, QByteArray(1000, 'b')}, {"r3", "v1", {}, false, QByteArray(600, 'c')}}),
                          cookie);
    QCOMPARE(answer.status, 413);
    QVERIFY2(answer.body.contains("2500 bytes"), answer.body.constData());
    // Afterwards the account would have held r1 with 1000 bytes, the new r2 with 1000 and r3 with
    // 600, or 2600 in all. The three runs are within the count, so the bytes alone refuse it, and
    // r2 keeps its old version.
    QCOMPARE(allChanges(fixture, cookie)[1]["version"], "v1");

    // A deletion makes room; deleting is never refused.
    QCOMPARE(pushed(fixture, cookie, {{"r1", "d", "v1", true, {}}})[0]["status"], "stored");
    // Without r1 there remain one run and 2 bytes. Two runs of 1000 bytes make three runs and 2002
    // bytes, within both limits, so the tombstone takes up neither. A refused push would give a
    // list of one here, not two.
    QCOMPARE(pushed(fixture, cookie, {{"r3", "v1", {}, false, QByteArray(1000, 'c')}, {"r4", "v1", {}, false, QByteArray(1000, 'd')}})
                 .size(),
             size_t(2));
}

void TestRunSync::onlyThePushMayCarryLargeBodies()
{
    // The real limits: a run of 8 MiB goes through, one byte more is refused with the reason.
    ServerFixture fixture;
    const QByteArray cookie = fixture.registerAccount(ada, password);
    const qint64 runBytes = fixture.server().settings().syncLimits.runBytes;
    QCOMPARE(runBytes, qint64{8} * 1024 * 1024);
    QCOMPARE(pushed(fixture, cookie, {{"large", "v1", {}, false, QByteArray(runBytes, 'a')}})[0]["status"], "stored");
    const auto tooLarge = fixture.post(QStringLiteral("/sync/push"),
                                       pushBody({{"larger", "v1", {}, false, QByteArray(runBytes + 1, 'a')}}), cookie);
    QCOMPARE(tooLarge.status, 413);
    // The answer names the run, so it comes from the check of that run and not from a general cap
    // on the body.
    QVERIFY(tooLarge.body.contains("larger"));
    const Json changes = allChanges(fixture, cookie);
    QCOMPARE(changes.size(), size_t(1));
    // Checks the length that comes back, so a run cut short on the way in or out would be noticed.
    QCOMPARE(qint64(changes[0]["data"].get<std::string>().size()), runBytes);

    // Everything else keeps the small cap.
    const QByteArray body = "{\"after\":0,\"pad\":\"" + QByteArray(64 * 1024, 'a') + "\"}";
    // The body is valid JSON with a valid cursor and a signed-in session, so its size of a little
    // over 64 KiB is the only reason left for a 413.
    QCOMPARE(fixture.post(QStringLiteral("/sync/pull"), body, cookie).status, 413);
    QCOMPARE(fixture.post(QStringLiteral("/login"), body).status, 413);
}

// Sends 24 pushes for 12 runs at once, so that pushes of different runs compete for the next
// number and two equal pushes compete to be the first. Numbers must be neither shared nor wasted.
void TestRunSync::pushesAtOnceGetDistinctNumbers()
{
    ServerFixture fixture;
    const QByteArray cookie = fixture.registerAccount(ada, password);
    // Keeps the name and value of the cookie and drops the attributes after the semicolon, which
    // belong to the server's Set-Cookie and not to a request.
    const QByteArray session = cookie.left(cookie.indexOf(';'));
    QList<QByteArray> requests;
    const int pushes = 24;
    for (int i = 0; i < pushes; ++i) {
        // Every second one repeats the one before it.
        const QByteArray body = pushBody({{QStringLiteral("run-%1").arg(i / 2), "v1", {}, false, "{}"}});
        requests << ServerFixture::postRequest("/sync/push", body, "Cookie: " + session + "\r\n");
    }
    const QList<int> statuses = fixture.rawAtOnce(requests);
    // Both pushes of a pair answer 200: whichever comes second finds its version already stored,
    // which is no conflict.
    QCOMPARE(statuses, QList<int>(pushes, 200));

    // Pages of five make the 12 changes arrive as 5, 5 and 2, so the paging is covered as well.
    const Json changes = allChanges(fixture, cookie, 5);
    QCOMPARE(changes.size(), size_t(pushes / 2));
    QSet<qint64> numbers;
    for (const Json &change : changes)
        numbers << change["seq"].get<qint64>();
    QCOMPARE(numbers.size(), pushes / 2);
    // Twelve different numbers, counted from 1, with 12 as the highest can only be 1 to 12. A
    // repeated push that took a number of its own would raise the maximum.
    QCOMPARE(*std::max_element(numbers.cbegin(), numbers.cend()), qint64(pushes / 2));
}

// Runs the tests in a core application without a GUI, so they need no display.
QTEST_GUILESS_MAIN(TestRunSync)
#include "tst_runsync.moc"
