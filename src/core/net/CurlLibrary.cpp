// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/net/CurlLibrary.h"

// Opens libcurl at run time, looks up the functions that the rest of the program calls through
// this object, and runs libcurl's global set-up once. The result is left in m_error, which stays
// empty when all of this worked.
CurlLibrary::CurlLibrary()
{
    // The soname of libcurl 7 and 8 alike.
    SharedLibrary library("libcurl.so.4");
    // Local, since the set-up function is needed just once, here.
    decltype(&curl_global_init) global_init = nullptr;
    library.resolve("curl_global_init", global_init);
    library.resolve("curl_easy_init", easy_init);
    library.resolve("curl_easy_cleanup", easy_cleanup);
    library.resolve("curl_easy_reset", easy_reset);
    library.resolve("curl_easy_setopt", easy_setopt);
    library.resolve("curl_easy_getinfo", easy_getinfo);
    library.resolve("curl_easy_strerror", easy_strerror);
    library.resolve("curl_slist_append", slist_append);
    library.resolve("curl_slist_free_all", slist_free_all);
    library.resolve("curl_multi_init", multi_init);
    library.resolve("curl_multi_cleanup", multi_cleanup);
    library.resolve("curl_multi_setopt", multi_setopt);
    library.resolve("curl_multi_add_handle", multi_add_handle);
    library.resolve("curl_multi_remove_handle", multi_remove_handle);
    library.resolve("curl_multi_socket_action", multi_socket_action);
    library.resolve("curl_multi_info_read", multi_info_read);
    library.resolve("curl_multi_strerror", multi_strerror);
    // Read after the last lookup, so it covers all of them. The test below needs it first: after a
    // failed lookup global_init may still be null, and && keeps it from being called.
    m_error = library.error();
    // Not thread-safe in older libcurl: called here, under the guard of the one-time load.
    if (m_error.isEmpty() && global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        m_error = QStringLiteral("libcurl cannot be initialised");
}
