// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/account/HttpClient.h"

#include "core/account/CookieManager.h"
#include "core/net/HttpTransfer.h"

namespace {

// Posts JSON to the account service and turns whatever comes back into an HttpResponse. The
// interceptor adds its headers before the transfer and sees the headers of each HTTP answer
// afterwards; then the status, the content type and the body decide between an error, plain text,
// null and parsed JSON.
bool isJsonMimeType(const QByteArray &contentType)
{
    const qsizetype semicolon = contentType.indexOf(';');
    // Parameters and case are dropped first: "Application/Problem+JSON; charset=utf-8" becomes
    // "application/problem+json" and matches by its suffix.
    const QByteArray mime = (semicolon >= 0 ? contentType.left(semicolon) : contentType).trimmed().toLower();
    return mime == "application/json" || mime == "text/json" || mime.endsWith("+json");
}

} // namespace

HttpClient::HttpClient(CookieManager *interceptor, HttpTimeouts timeouts)
    : m_interceptor(interceptor)
    , m_timeouts(timeouts)
{
}

QCoro::Task<HttpResponse> HttpClient::postJson(QString url, nlohmann::ordered_json body) const
{
    return _postJson(m_interceptor, m_timeouts, std::move(url), std::move(body));
}

// Static, with its parameters taken by value, so the coroutine frame holds all it needs and the
// HttpClient may be gone while it is suspended. The interceptor is a bare pointer and must outlive
// the request.
QCoro::Task<HttpResponse> HttpClient::_postJson(CookieManager *interceptor, HttpTimeouts timeouts, QString url,
                                                nlohmann::ordered_json body)
{
    HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.headers = {{"Content-Type", "application/json; charset=utf-8"}, {"Accept", "application/json"}};
    request.body = QByteArray::fromStdString(body.dump());
    if (interceptor)
        interceptor->onRequest(request.headers);

    HttpTransfer transfer(timeouts);
    const HttpReply answer = co_await transfer.perform(request);

    HttpResponse response;
    response.status = answer.status;
    if (!answer.answered()) {
        response.error = QStringLiteral("Cannot reach the account service: %1").arg(answer.error);
        co_return response;
    }
    // Runs before the status check, so that the interceptor also sees refusals; a 401 makes
    // CookieManager forget its cookie.
    if (interceptor)
        interceptor->onResponse(answer.status, answer.headers);
    if (!answer.succeeded()) {
        response.error = QStringLiteral("The account service refused the request (HTTP status %1).").arg(answer.status);
        bool whole = false;
        // "120" gives 120 seconds. A missing header or the date form does not parse as a number
        // and leaves the wait unset.
        const qint64 wait = answer.header("Retry-After").trimmed().toLongLong(&whole);
        if (whole && wait >= 0)
            response.retryAfterSeconds = wait;
        co_return response;
    }

    if (!isJsonMimeType(answer.header("Content-Type"))) {
        response.data = answer.body.toStdString();
        response.ok = true;
        co_return response;
    }
    // An empty text is not valid JSON and would make parse() throw, so it is answered with null.
    if (answer.body.trimmed().isEmpty()) {
        response.data = nullptr;
        response.ok = true;
        co_return response;
    }
    try {
        response.data = nlohmann::ordered_json::parse(answer.body.toStdString());
        response.ok = true;
    } catch (const nlohmann::json::exception &) {
        // ok stays false while the status keeps its 2xx value, so this does not count as
        // unreachable.
        response.error = QStringLiteral("The account service sent an answer that cannot be read.");
    }
    co_return response;
}
