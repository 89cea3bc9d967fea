// Opening libcurl and taking the functions the client uses.
#include "engine/CurlLibrary.h"

#include "engine/SharedLibrary.h"

namespace engine {
namespace {

const CurlLibrary* Open() {
    static const char* const kWhat = "HTTP library (libcurl)";
    // The names it goes by on the systems we build for (Debian's builds first).
    void* handle = OpenSharedLibrary({"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so", "libcurl.4.dylib", "libcurl.dll"}, kWhat);
    if (!handle) return nullptr;
    static CurlLibrary lib;
    FunctionTable t(handle, kWhat);
    t.Take("curl_global_init", lib.global_init).Take("curl_easy_init", lib.easy_init).Take("curl_easy_setopt", lib.easy_setopt)
        .Take("curl_easy_perform", lib.easy_perform).Take("curl_easy_getinfo", lib.easy_getinfo)
        .Take("curl_easy_cleanup", lib.easy_cleanup).Take("curl_easy_strerror", lib.easy_strerror).Take("curl_url", lib.url)
        .Take("curl_url_set", lib.url_set).Take("curl_url_get", lib.url_get).Take("curl_url_cleanup", lib.url_cleanup)
        .Take("curl_free", lib.free);
    if (!t.complete()) return nullptr;  // kept open: unloading what may have started threads is not safe
    lib.global_init(CURL_GLOBAL_DEFAULT);
    return &lib;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    static const CurlLibrary* const lib = Open();  // opened once, whichever thread asks first
    return lib;
}

}  // namespace engine
