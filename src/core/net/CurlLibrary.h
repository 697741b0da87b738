// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/SharedLibrary.h"

#include <curl/curl.h>

// libcurl, opened on the first transfer instead of at program start: the libraries it brings
// (TLS, Kerberos, LDAP, SSH, IDN) cost every start of the program several milliseconds in the
// dynamic loader, though most starts transfer nothing before the first screen is shown.
//
// The functions carry libcurl's own types, so a call through them is checked as a direct call is.
class CurlLibrary : public LibraryOnFirstUse<CurlLibrary>
{
public:
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_reset) easy_reset = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_setopt) multi_setopt = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_socket_action) multi_socket_action = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_strerror) multi_strerror = nullptr;

protected:
    // Opens the library; made once, by instance().
    friend class LibraryOnFirstUse<CurlLibrary>;
    CurlLibrary();
};
