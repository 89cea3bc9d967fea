// libcurl, opened the first time a transfer or an address needs it rather than when the game starts:
// the HTTP stack (TLS, name lookups, Kerberos, LDAP, ...) is two dozen shared libraries that a run
// without network requests never has to load.
#pragma once

#define CURL_DISABLE_TYPECHECK  // the type-checking macros would hide the functions taken here
#include <curl/curl.h>

namespace engine {

struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    decltype(&curl_free) free = nullptr;

    /// The library, opened and initialised once (from any thread); none when it cannot be opened,
    /// which is logged once.
    static const CurlLibrary* Get();
};

}  // namespace engine
