#pragma once

#include "core/account/HttpResponse.h"

#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

class CookieManager;

// An HTTP client for JSON requests with request and response hooks (the interceptor). No
// base URL, no time-outs, no redirects followed, no cookie store of its own. Answers with a
// status outside 200 to 299 are failures.
class HttpClient
{
public:
    explicit HttpClient(CookieManager *interceptor = nullptr);

    // POSTs `body` as JSON to `url`, taken as it is written (no slash is removed).
    QCoro::Task<HttpResponse> postJson(QString url, nlohmann::ordered_json body) const;

private:
    static QCoro::Task<HttpResponse> _postJson(CookieManager *interceptor, QString url, nlohmann::ordered_json body);

    CookieManager *m_interceptor;
};
