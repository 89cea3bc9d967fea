// Opening libcurl and taking the functions the client uses.
#include "engine/CurlLibrary.h"

#include "engine/SharedLibrary.h"

namespace engine {
namespace {

const CurlLibrary* Open() {
    // The names it goes by on the systems we build for (Debian's builds first).
    const CurlLibrary* lib = OpenTable<CurlLibrary>(
        {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so", "libcurl.4.dylib", "libcurl.dll"}, "HTTP library (libcurl)",
        [](FunctionTable& t, CurlLibrary& l) {
            t.Take("curl_global_init", l.global_init).Take("curl_easy_init", l.easy_init).Take("curl_easy_setopt", l.easy_setopt)
                .Take("curl_easy_perform", l.easy_perform).Take("curl_easy_getinfo", l.easy_getinfo)
                .Take("curl_easy_cleanup", l.easy_cleanup).Take("curl_easy_strerror", l.easy_strerror).Take("curl_url", l.url)
                .Take("curl_url_set", l.url_set).Take("curl_url_get", l.url_get).Take("curl_url_cleanup", l.url_cleanup)
                .Take("curl_free", l.free);
        });
    // An incomplete one stays open: unloading what may have started threads is not safe.
    if (lib) lib->global_init(CURL_GLOBAL_DEFAULT);
    return lib;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    static const CurlLibrary* const lib = Open();  // opened once, whichever thread asks first
    return lib;
}

}  // namespace engine
