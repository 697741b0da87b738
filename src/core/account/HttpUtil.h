// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class HttpClient;

// Holds the one HTTP client of the account service, shared by the whole process.
class HttpUtil
{
public:
    HttpUtil() = delete;

    // The shared client, made on the first call with CookieManager as its interceptor.
    static const HttpClient &getHttpClient();
};
