// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/account/HttpResponse.h"
#include "core/net/HttpTimeouts.h"

#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

class CookieManager;

// An HTTP client for JSON requests with request and response hooks (the interceptor). No
// base URL, no redirects followed, no cookie store of its own. Answers with a status outside
// 200 to 299 are failures. A request fails when no connection is made within the connect
// time-out or nothing arrives for the idle time-out (15 s and 60 s unless given).
class HttpClient
{
public:
    explicit HttpClient(CookieManager *interceptor = nullptr, HttpTimeouts timeouts = {});

    // POSTs `body` as JSON to `url`, taken as it is written (no slash is removed).
    QCoro::Task<HttpResponse> postJson(QString url, nlohmann::ordered_json body) const;

    const HttpTimeouts &timeouts() const { return m_timeouts; }

private:
    static QCoro::Task<HttpResponse> _postJson(CookieManager *interceptor, HttpTimeouts timeouts, QString url,
                                               nlohmann::ordered_json body);

    CookieManager *m_interceptor;
    HttpTimeouts m_timeouts;
};
