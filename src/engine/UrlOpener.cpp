// Address checks and the xdg-open launcher.
#include "engine/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <thread>

#include <SDL.h>

#include "engine/Log.h"

// Checks an address, records it and hands it to a single replaceable opener. Open is the route
// that checks; the Launch methods here do not check again. The opener, the count and the last
// address are shared by the whole process, and the default opener is made on first use unless
// another was installed.
extern char** environ;

namespace engine {

namespace {

int openedCount = 0;
std::string& LastAddress() {
    static std::string last;
    return last;
}

std::unique_ptr<UrlOpener>& Slot() {
    static std::unique_ptr<UrlOpener> opener;
    return opener;
}

// Only `s` is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else if (StartsWithNoCase(url, "mailto:")) rest = 7;
    else return false;
    if (url.size() <= rest) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Error("not opening the address '" + url + "': only http, https and mailto addresses are opened");
        return false;
    }
    // Recorded before the launch, so an address whose launch fails still counts.
    ++openedCount;
    LastAddress() = url;
    return Current().Launch(url);
}

int UrlOpener::OpenedCount() { return openedCount; }

const std::string& UrlOpener::LastOpened() { return LastAddress(); }

bool UrlOpener::CopyToClipboard(const std::string& url) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    return SDL_SetClipboardText(url.c_str()) == 0;
}

UrlOpener& UrlOpener::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<XdgUrlOpener>();
    return *slot;
}

// Replaces and frees the previous opener; installing null makes the next Current() create the
// default again.
void UrlOpener::Install(std::unique_ptr<UrlOpener> opener) { Slot() = std::move(opener); }

bool XdgUrlOpener::Launch(const std::string& url) {
#ifdef __EMSCRIPTEN__
    // A page starts no programs: the browser host installs its own opener (a new tab).
    Log::Error("cannot open " + url + ": there is no xdg-open in a browser");
    return false;
#else
    std::string program = "xdg-open";
    std::string arg = url;
    // The argument array needs writable strings and a closing null, hence the local copies.
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, which is why strerror gets `rc`.
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Error("cannot open " + url + ": xdg-open did not start (" + std::strerror(rc) + ")");
        return false;
    }
    Log::Info("opened " + url);
    // The browser may live long after the game; the child is reaped in the background.
    std::thread([pid] {
        int status = 0;
        // Without this wait the ended child would stay a zombie while the game runs.
        waitpid(pid, &status, 0);
    }).detach();
    // True means only that xdg-open started; its exit status is not looked at.
    return true;
#endif
}

bool LoggingUrlOpener::Launch(const std::string& url) {
    Log::Info("would open " + url + " (no browser in this run)");
    return true;
}

}  // namespace engine
