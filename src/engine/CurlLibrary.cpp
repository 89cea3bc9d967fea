// Opening libcurl through SDL's shared-object loader and taking the functions the client uses.
#include "engine/CurlLibrary.h"

#include <SDL_loadso.h>

#include <mutex>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

// The names the library goes by on the systems we build for (Debian's builds first).
constexpr const char* kNames[] = {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so", "libcurl.4.dylib", "libcurl.dll"};

template <typename F>
bool Take(void* handle, const char* name, F& out) {
    out = reinterpret_cast<F>(SDL_LoadFunction(handle, name));
    return out != nullptr;
}

const CurlLibrary* Open() {
    void* handle = nullptr;
    for (const char* name : kNames)
        if ((handle = SDL_LoadObject(name)) != nullptr) break;
    if (!handle) {
        Log::Error(std::string("the HTTP library (libcurl) cannot be opened: ") + SDL_GetError());
        return nullptr;
    }
    static CurlLibrary lib;
    const bool all = Take(handle, "curl_global_init", lib.global_init) && Take(handle, "curl_easy_init", lib.easy_init) &&
                     Take(handle, "curl_easy_setopt", lib.easy_setopt) && Take(handle, "curl_easy_perform", lib.easy_perform) &&
                     Take(handle, "curl_easy_getinfo", lib.easy_getinfo) && Take(handle, "curl_easy_cleanup", lib.easy_cleanup) &&
                     Take(handle, "curl_easy_strerror", lib.easy_strerror) && Take(handle, "curl_url", lib.url) &&
                     Take(handle, "curl_url_set", lib.url_set) && Take(handle, "curl_url_get", lib.url_get) &&
                     Take(handle, "curl_url_cleanup", lib.url_cleanup) && Take(handle, "curl_free", lib.free);
    if (!all) {
        Log::Error("the HTTP library (libcurl) lacks functions the game uses; it is too old");
        return nullptr;  // kept open: unloading what may have started threads is not safe
    }
    lib.global_init(CURL_GLOBAL_DEFAULT);
    return &lib;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    static std::once_flag once;
    static const CurlLibrary* lib = nullptr;
    std::call_once(once, [] { lib = Open(); });
    return lib;
}

}  // namespace engine
