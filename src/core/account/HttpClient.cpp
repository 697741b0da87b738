#include "core/account/HttpClient.h"

#include "core/account/CookieManager.h"
#include "core/account/HttpExchange.h"

#include <QCoroSignal>
#include <QUrl>

#include <memory>

namespace {

struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

bool isJsonMimeType(const QByteArray &contentType)
{
    const qsizetype semicolon = contentType.indexOf(';');
    const QByteArray mime = (semicolon >= 0 ? contentType.left(semicolon) : contentType).trimmed().toLower();
    return mime == "application/json" || mime == "text/json" || mime.endsWith("+json");
}

QByteArray headerValue(const HttpExchange::Headers &headers, const QByteArray &name)
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

} // namespace

HttpClient::HttpClient(CookieManager *interceptor)
    : m_interceptor(interceptor)
{
}

QCoro::Task<HttpResponse> HttpClient::postJson(QString url, nlohmann::ordered_json body) const
{
    return _postJson(m_interceptor, std::move(url), std::move(body));
}

QCoro::Task<HttpResponse> HttpClient::_postJson(CookieManager *interceptor, QString url, nlohmann::ordered_json body)
{
    HttpExchange::Headers headers{{"Content-Type", "application/json; charset=utf-8"}, {"Accept", "application/json"}};
    if (interceptor)
        interceptor->onRequest(headers);

    // TolerantMode keeps the path as written, "//login" included.
    std::unique_ptr<HttpExchange, DeleteLater> exchange(new HttpExchange(
        "POST", QUrl(url, QUrl::TolerantMode), std::move(headers), QByteArray::fromStdString(body.dump())));
    exchange->start();
    if (!exchange->isFinished())
        co_await qCoro(exchange.get(), &HttpExchange::finished);
    const HttpExchange::Result &answer = exchange->result();

    HttpResponse response;
    response.status = answer.status;
    if (answer.status == 0) {
        response.error = QStringLiteral("Cannot reach the account service: %1").arg(answer.error);
        co_return response;
    }
    if (interceptor)
        interceptor->onResponse(answer.status, answer.headers);
    if (answer.status < 200 || answer.status > 299) {
        response.error = QStringLiteral("The account service refused the request (HTTP status %1).").arg(answer.status);
        co_return response;
    }

    if (!isJsonMimeType(headerValue(answer.headers, "Content-Type"))) {
        response.data = answer.body.toStdString();
        response.ok = true;
        co_return response;
    }
    if (answer.body.trimmed().isEmpty()) {
        response.data = nullptr;
        response.ok = true;
        co_return response;
    }
    try {
        response.data = nlohmann::ordered_json::parse(answer.body.toStdString());
        response.ok = true;
    } catch (const nlohmann::json::exception &) {
        response.error = QStringLiteral("The account service sent an answer that cannot be read.");
    }
    co_return response;
}
