// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunSyncService.h"

#include "AccountLimits.h"

#include "core/common/KillPoint.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// The envelope around a run's data in a push: names, codes and versions.
constexpr qint64 pushEnvelopeBytes = qint64{64} * 1024;

// The parser is told not to throw, so malformed text arrives as a discarded value. A list or a
// bare number is valid JSON but is refused as well.
std::optional<Json> jsonObject(const QByteArray &body)
{
    Json value = Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    if (value.is_discarded() || !value.is_object())
        return std::nullopt;
    return value;
}

// A run code or a version: a non-empty text within its column.
std::optional<QString> key(const Json &run, const char *name, int maxChars, bool mayBeEmpty = false)
{
    const auto it = run.find(name);
    // With mayBeEmpty an absent field reads as the empty text, but a field of the wrong type is
    // still refused below.
    if (it == run.end())
        return mayBeEmpty ? std::optional<QString>(QString()) : std::nullopt;
    if (!it->is_string())
        return std::nullopt;
    const QString text = QString::fromStdString(it->get<std::string>());
    // The size counts UTF-16 units, so a character outside the basic plane, such as an emoji,
    // takes two of maxChars.
    if ((text.isEmpty() && !mayBeEmpty) || text.size() > maxChars)
        return std::nullopt;
    return text;
}

const char *statusName(RunSyncStore::Status status)
{
    switch (status) {
    case RunSyncStore::Status::Stored:
        return "stored";
    case RunSyncStore::Status::Same:
        return "same";
    case RunSyncStore::Status::Conflict:
        return "conflict";
    }
    // Reached only by a status without a case above. A new status needs its name there, or clients
    // would be told "stored".
    return "stored";
}

HttpReply refused(int status, const QString &reason)
{
    return HttpReply::text(status, reason.toUtf8());
}

// A request of a signed-in account with a JSON object as its body, or the answer that refuses it.
struct SignedRequest
{
    // Session and body are both set whenever refusal is empty, so callers check refusal first and
    // may then dereference the other two.
    std::optional<AccountService::Session> session;
    std::optional<Json> body;
    std::optional<HttpReply> refusal;
};

SignedRequest signedRequestOf(const AccountService &accounts, const QByteArray &body, const QByteArray &cookieHeader)
{
    SignedRequest request;
    // The session is checked before the body is parsed, so a request without one costs no JSON
    // parsing and learns nothing about its body.
    request.session = accounts.sessionOf(cookieHeader);
    if (!request.session) {
        request.refusal = HttpReply::error(401);
        return request;
    }
    request.body = jsonObject(body);
    if (!request.body)
        request.refusal = refused(400, QStringLiteral("the body is not a JSON object"));
    return request;
}

QByteArray dumped(const Json &value)
{
    // dump() throws on text that is not valid UTF-8, so whatever goes into an answer must be
    // UTF-8.
    const std::string text = value.dump();
    return QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace

// Both are kept as references and must outlive this service.
RunSyncService::RunSyncService(const AccountService &accounts, RunSyncStore &store)
    : m_accounts(accounts)
    , m_store(store)
{
}

qint64 RunSyncService::pushBodyBytes(const RunSyncStore::Limits &limits)
{
    // This bounds the whole request, so the runs of one push share it. A run limit of 1 MiB gives
    // 1048576 + 65536 = 1114112 bytes.
    return limits.runBytes + pushEnvelopeBytes;
}

// Checks every run before the store is called once with the whole list, so a malformed entry
// anywhere in the push means that none of its runs reaches the store.
HttpReply RunSyncService::push(const QByteArray &body, const QByteArray &cookieHeader)
{
    const SignedRequest signedRequest = signedRequestOf(m_accounts, body, cookieHeader);
    if (signedRequest.refusal)
        return *signedRequest.refusal;
    // This and the references below point into signedRequest, which has to stay alive until the
    // data has been copied out.
    const AccountService::Session &session = *signedRequest.session;
    const std::optional<Json> &request = signedRequest.body;
    const auto runsField = request->find("runs");
    // An empty list is refused too, so the store is always given at least one run.
    if (runsField == request->end() || !runsField->is_array() || runsField->empty())
        return refused(400, QStringLiteral("\"runs\" must be a list of runs"));
    if (runsField->size() > size_t(maxRunsPerPush))
        return refused(400, QStringLiteral("at most %1 runs in one push").arg(maxRunsPerPush));

    const qint64 runBytes = m_store.limits().runBytes;
    QList<RunSyncStore::PushedRun> runs;
    runs.reserve(qsizetype(runsField->size()));
    for (const Json &entry : *runsField) {
        if (!entry.is_object())
            return refused(400, QStringLiteral("each run must be a JSON object"));
        const auto code = key(entry, "code", AccountLimits::runCodeColumnChars);
        const auto version = key(entry, "version", AccountLimits::runVersionColumnChars);
        // Only base may be absent or empty; it then reaches the store as an empty text.
        const auto base = key(entry, "base", AccountLimits::runVersionColumnChars, true);
        if (!code || !version || !base)
            return refused(400, QStringLiteral("each run needs a code and a version of at most %1 characters")
                                    .arg(AccountLimits::runCodeColumnChars));
        RunSyncStore::PushedRun run;
        run.code = *code;
        run.version = *version;
        run.base = *base;
        const auto deleted = entry.find("deleted");
        if (deleted != entry.end() && !deleted->is_boolean())
            return refused(400, QStringLiteral("\"deleted\" must be true or false"));
        // An absent field means false; a null or a number was refused above.
        run.deleted = deleted != entry.end() && deleted->get<bool>();
        // For a deleted run the data field is not looked at, so sending one is no error and it is
        // not stored.
        if (!run.deleted) {
            const auto data = entry.find("data");
            if (data == entry.end() || !data->is_string())
                return refused(400, QStringLiteral("run %1 has no data").arg(run.code));
            // A reference, since a run can be large. Its size is that of the decoded text: an
            // escaped line break is two bytes in the body but counts as one here.
            const std::string &text = data->get_ref<const std::string &>();
            if (qint64(text.size()) > runBytes)
                return refused(413, QStringLiteral("run %1 is larger than the %2 bytes a run may have")
                                        .arg(run.code)
                                        .arg(runBytes));
            // The explicit length keeps zero bytes inside the text, where a plain C string would
            // end.
            run.data = QByteArray(text.data(), qsizetype(text.size()));
        }
        runs << std::move(run);
    }

    KillPoint::reached("sync: push received");
    // The account comes from the session and not from the body, so a client can push only to the
    // account it is signed in to.
    const RunSyncStore::Pushed pushed = m_store.push(session.emailKey, runs);
    KillPoint::reached("sync: push stored");
    // A refusal by the store answers the whole push with its reason, and no per-run results are
    // sent.
    if (pushed.refusal)
        return refused(413, *pushed.refusal);
    Json results = Json::array();
    qint64 cursor = 0;
    for (const RunSyncStore::PushResult &result : pushed.results) {
        // A brace list made up of pairs that each begin with a text becomes a JSON object, not a
        // list of lists.
        results.push_back({{"code", result.code.toStdString()},
                           {"status", statusName(result.status)},
                           {"seq", result.seq},
                           {"version", result.version.toStdString()}});
        // The highest seq of all results, conflicts included, in whatever order they come: 5, 9
        // and 7 give 9.
        cursor = qMax(cursor, result.seq);
    }
    return HttpReply::json(200, dumped(Json{{"cursor", cursor}, {"results", std::move(results)}}));
}

HttpReply RunSyncService::pull(const QByteArray &body, const QByteArray &cookieHeader) const
{
    const SignedRequest signedRequest = signedRequestOf(m_accounts, body, cookieHeader);
    if (signedRequest.refusal)
        return *signedRequest.refusal;
    const AccountService::Session &session = *signedRequest.session;
    const std::optional<Json> &request = signedRequest.body;
    const auto after = request->find("after");
    // A number written as 5.0 is not an integer to the parser and is refused, as is a negative
    // one.
    if (after == request->end() || !after->is_number_integer() || after->get<qint64>() < 0)
        return refused(400, QStringLiteral("\"after\" must be a cursor (0 for everything)"));
    int rows = defaultPageRows;
    const auto limit = request->find("limit");
    if (limit != request->end()) {
        // A limit out of range is refused and not clamped, so the client never gets a page size it
        // did not ask for. The check also makes the cast to int below lossless.
        if (!limit->is_number_integer() || limit->get<qint64>() < 1 || limit->get<qint64>() > maxPageRows)
            return refused(400, QStringLiteral("\"limit\" must be from 1 to %1").arg(maxPageRows));
        rows = int(limit->get<qint64>());
    }

    // The page is bounded by rows and by pageBytes, so it may hold fewer rows than asked for; the
    // client should go by "more", not by the row count.
    const RunSyncStore::Page page = m_store.changesAfter(session.emailKey, after->get<qint64>(), rows, pageBytes);
    Json changes = Json::array();
    for (const RunSyncStore::Change &change : page.changes) {
        Json row{{"code", change.code.toStdString()},
                 {"version", change.version.toStdString()},
                 {"seq", change.seq},
                 {"deleted", change.deleted}};
        // A deleted run is sent without a data field, matching what push accepts for one.
        if (!change.deleted)
            row["data"] = change.data.toStdString();
        changes.push_back(std::move(row));
    }
    // The cursor is what the client sends as "after" to get the next page.
    return HttpReply::json(200, dumped(Json{{"changes", std::move(changes)}, {"cursor", page.cursor}, {"more", page.more}}));
}

// No field of the body is read, but it must still be a JSON object, so "{}" is the least a client
// can send.
HttpReply RunSyncService::removeAll(const QByteArray &body, const QByteArray &cookieHeader)
{
    const SignedRequest signedRequest = signedRequestOf(m_accounts, body, cookieHeader);
    if (signedRequest.refusal)
        return *signedRequest.refusal;
    const qint64 removed = m_store.removeAll(signedRequest.session->emailKey);
    return HttpReply::json(200, dumped(Json{{"removed", removed}}));
}
