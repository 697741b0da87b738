// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/account/HttpUtil.h"

#include "core/account/CookieManager.h"
#include "core/account/HttpClient.h"

// Makes the client once; the CookieManager is complete before it and so is destroyed after it.
const HttpClient &HttpUtil::getHttpClient()
{
    static const HttpClient client(&CookieManager::instance());
    return client;
}
