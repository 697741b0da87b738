// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sync/RunSyncClient.h"

#include "core/exam/JsonCursor.h"
#include "core/exam/StrictUtf8.h"
#include "core/net/HttpTransfer.h"

#include <nlohmann/json.hpp>

// Sends each sync request as a JSON POST and returns the outcome as a value with its kind of
// failure. push(), pull() and removeAll() await post(), which sorts the HTTP result into a
// Failure; the body is read only when there was none. A page is first read by a streaming cursor
// and, if that rejects it, as a full JSON document. The client keeps no position between calls:
// the caller passes the cursor in and takes the next one from the page.
const QString RunSyncClient::pushPath = QStringLiteral("/sync/push");
const QString RunSyncClient::pullPath = QStringLiteral("/sync/pull");
const QString RunSyncClient::removePath = QStringLiteral("/sync/remove");

namespace {

using Json = nlohmann::ordered_json;

// The body is filled only when post() reports no failure; otherwise the reason is.
struct Answer
{
    RunSyncClient::Failure failure = RunSyncClient::Failure::None;
    QString reason;
    QByteArray body;
};

// The answer's body as a JSON object; a body that is none fails as if the server had not
// answered.
Json objectOf(Answer &answer)
{
    Json body = Json::parse(answer.body.constBegin(), answer.body.constEnd(), nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        answer.failure = RunSyncClient::Failure::Offline;
        answer.reason = QStringLiteral("the server's answer is not JSON");
    }
    // Returned even when the check failed, and then it may not be an object, so callers test
    // answer.failure before looking anything up in it.
    return body;
}

// The arguments are taken by value so that they live in the coroutine's frame while the answer is
// awaited; references could outlast what they point to.
QCoro::Task<Answer> post(QString url, QByteArray cookie, HttpTimeouts timeouts, QByteArray body)
{
    HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.headers = {{"Content-Type", "application/json; charset=utf-8"}, {"Accept", "application/json"}};
    if (!cookie.isEmpty())
        request.headers.append({"Cookie", cookie});
    request.body = std::move(body);

    HttpTransfer transfer(timeouts);
    const HttpReply reply = co_await transfer.perform(request);
    Answer answer;
    // A 5xx status counts as no answer, so 503 gives Offline with "the server answered 503" and
    // the caller can try again later.
    if (!reply.answered() || reply.status >= 500) {
        answer.failure = RunSyncClient::Failure::Offline;
        answer.reason = reply.answered() ? QStringLiteral("the server answered %1").arg(reply.status) : reply.error;
        co_return answer;
    }
    // Must come before the general test below, which would report an ended session as Refused.
    if (reply.status == 401) {
        answer.failure = RunSyncClient::Failure::SignedOut;
        answer.reason = QStringLiteral("the session has ended: sign in again");
        co_return answer;
    }
    if (!reply.succeeded()) {
        answer.failure = RunSyncClient::Failure::Refused;
        // The server's own words are the reason, cut to the first 500 bytes; a blank body gets a
        // text with the status, such as 413.
        answer.reason = QString::fromUtf8(reply.body.left(500)).trimmed();
        if (answer.reason.isEmpty())
            answer.reason = QStringLiteral("the server refused the request (HTTP status %1)").arg(reply.status);
        co_return answer;
    }
    answer.body = reply.body;
    co_return answer;
}

// A missing member and one of another type both read as a null string, so a malformed entry does
// not throw.
QString text(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// Gives 0 for a missing member or any value not written as an integer: 7 reads as 7, but 7.0 and
// "7" read as 0.
qint64 number(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<qint64>() : 0;
}

} // namespace

RunSyncClient::RunSyncClient(QString baseUrl, QByteArray cookie, HttpTimeouts timeouts)
    : m_baseUrl(std::move(baseUrl))
    , m_cookie(std::move(cookie))
    , m_timeouts(timeouts)
{
}

namespace {

RunSyncClient::Pushed pushedFrom(Answer answer)
{
    // objectOf() can set the failure in `answer`, so it has to run before the failure and reason
    // are copied into the result.
    const Json body = answer.failure == RunSyncClient::Failure::None ? objectOf(answer) : Json();
    RunSyncClient::Pushed pushed{answer.failure, answer.reason, {}};
    if (answer.failure != RunSyncClient::Failure::None)
        return pushed;
    const auto results = body.find("results");
    if (results == body.end() || !results->is_array()) {
        pushed.failure = RunSyncClient::Failure::Offline;
        pushed.reason = QStringLiteral("the server's answer holds no results");
        return pushed;
    }
    // Entries that are not objects are dropped, so the results can be fewer than the runs sent;
    // match them by code, not by position.
    for (const Json &result : *results) {
        if (result.is_object())
            pushed.results << RunSyncClient::Result{text(result, "code"), text(result, "status"), number(result, "seq"),
                                                    text(result, "version")};
    }
    return pushed;
}

// Reads a page of the form the server writes, without building a document of it (a page holds
// megabytes of runs). Anything else is rejected, and the general reading decides.
std::optional<RunSyncClient::Page> plainPage(const QByteArray &body, qint64 after)
{
    if (!StrictUtf8::isValid(body.constData(), body.size()) || (!body.isEmpty() && uchar(body.front()) == 0xEF))
        return std::nullopt;
    JsonCursor in(body.constBegin(), body.constEnd(), 8);
    try {
        // The cursor starts at `after`, so a page read here without a cursor member keeps the
        // caller's place.
        RunSyncClient::Page page{RunSyncClient::Failure::None, {}, {}, after, false};
        bool changes = false;
        in.forEachMember([&](std::string_view key) {
            if (key == "changes") {
                changes = true;
                in.forEachEntry([&] {
                    RunSyncClient::Change change;
                    in.forEachMember([&](std::string_view field) {
                        if (field == "code") {
                            change.code = in.text();
                        } else if (field == "version") {
                            change.version = in.text();
                        } else if (field == "seq") {
                            change.seq = in.integer();
                        } else if (field == "deleted") {
                            change.deleted = in.boolean();
                        } else if (field == "data") {
                            const std::string_view data = in.utf8Text();
                            // The view owns no bytes, so they are copied. They stay UTF-8 without
                            // a detour through QString.
                            change.data = QByteArray(data.data(), qsizetype(data.size()));
                        } else {
                            in.skipValue();
                        }
                    });
                    page.changes << std::move(change);
                });
            } else if (key == "cursor") {
                page.cursor = in.integer();
            } else if (key == "more") {
                page.more = in.boolean();
            } else {
                in.skipValue();
            }
        });
        // Without a changes member the page is not taken as an empty one; the general reading then
        // reports the failure.
        if (!in.atEnd() || !changes)
            return std::nullopt;
        return page;
    } catch (const JsonCursor::Rejected &) {
        return std::nullopt;
    }
}

RunSyncClient::Page pageFrom(Answer answer, qint64 after)
{
    if (answer.failure == RunSyncClient::Failure::None) {
        if (std::optional<RunSyncClient::Page> page = plainPage(answer.body, after))
            return std::move(*page);
    }
    // As in pushedFrom(), this comes before the page copies the failure, which objectOf() may set.
    const Json body = answer.failure == RunSyncClient::Failure::None ? objectOf(answer) : Json();
    RunSyncClient::Page page{answer.failure, answer.reason, {}, after, false};
    if (answer.failure != RunSyncClient::Failure::None)
        return page;
    const auto changes = body.find("changes");
    if (changes == body.end() || !changes->is_array()) {
        page.failure = RunSyncClient::Failure::Offline;
        page.reason = QStringLiteral("the server's answer holds no changes");
        return page;
    }
    for (const Json &change : *changes) {
        if (!change.is_object())
            continue;
        const auto deleted = change.find("deleted");
        const auto data = change.find("data");
        // Only a JSON true marks a deletion; a missing member or a 1 leaves the change an ordinary
        // one.
        RunSyncClient::Change row{text(change, "code"), text(change, "version"), number(change, "seq"),
                                  deleted != change.end() && deleted->is_boolean() && deleted->get<bool>(), {}};
        if (data != change.end() && data->is_string())
            row.data = QByteArray::fromStdString(data->get<std::string>());
        page.changes << std::move(row);
    }
    page.cursor = number(body, "cursor");
    const auto more = body.find("more");
    // Anything but a JSON true ends the paging.
    page.more = more != body.end() && more->is_boolean() && more->get<bool>();
    return page;
}

// A deletion carries its flag and no data, and any other run carries data and no flag; the base is
// sent in both cases, even when empty.
QByteArray pushBody(const QList<RunSyncClient::Outgoing> &runs)
{
    Json list = Json::array();
    for (const RunSyncClient::Outgoing &run : runs) {
        Json entry{{"code", run.code.toStdString()}, {"version", run.version.toStdString()}, {"base", run.base.toStdString()}};
        if (run.deleted)
            entry["deleted"] = true;
        else
            entry["data"] = run.data.toStdString();
        list.push_back(std::move(entry));
    }
    // The inner braces make a name and value pair, so the result is an object holding "runs"; with
    // one pair fewer it would be an array of two elements.
    return QByteArray::fromStdString(Json{{"runs", std::move(list)}}.dump());
}

QByteArray pullBody(qint64 after, int limit)
{
    // For after 120 and limit 200 this gives {"after":120,"limit":200}.
    return QByteArray::fromStdString(Json{{"after", after}, {"limit", limit}}.dump());
}

} // namespace

QCoro::Task<RunSyncClient::Pushed> RunSyncClient::push(QList<Outgoing> runs) const
{
    // The path is appended as it is and brings its own leading slash.
    Answer answer = co_await post(m_baseUrl + pushPath, m_cookie, m_timeouts, pushBody(runs));
    co_return pushedFrom(std::move(answer));
}

QCoro::Task<RunSyncClient::Page> RunSyncClient::pull(qint64 after, int limit) const
{
    Answer answer = co_await post(m_baseUrl + pullPath, m_cookie, m_timeouts, pullBody(after, limit));
    // `after` goes along as the cursor of a page that failed, so a failure does not move the
    // caller's place.
    co_return pageFrom(std::move(answer), after);
}

QCoro::Task<RunSyncClient::Removed> RunSyncClient::removeAll() const
{
    Answer answer = co_await post(m_baseUrl + removePath, m_cookie, m_timeouts, QByteArrayLiteral("{}"));
    const Json body = answer.failure == Failure::None ? objectOf(answer) : Json();
    Removed removed{answer.failure, answer.reason, 0};
    // The count stays 0 on a failure, and is also 0 when the answer has no integer under
    // "removed".
    if (answer.failure == Failure::None)
        removed.runs = number(body, "removed");
    co_return removed;
}
