// The game's host in a browser: the data folder kept in the browser's storage (IndexedDB, mounted
// and read by the page before the game starts), the frame loop handed to the browser's refresh, the
// page's own address, and sound that waits for the player's first click.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Display;

class BrowserHost {
public:
    /// Folder of the player's files in the browser's storage, and of the fonts the page carries.
    static constexpr const char* kDataFolder = "/data";
    static constexpr const char* kFontFolder = "/fonts";

    /// Puts the browser's pieces behind the host's interfaces: addresses open in a new tab, requests
    /// go through the browser, fonts come from the page, and every save is copied to lasting storage.
    static void Install();
    /// Copies the data folder to the browser's storage; one asked for while a copy runs follows it.
    static void FlushStorage();
    /// The page's own origin, as "http://127.0.0.1:8080".
    static std::string PageOrigin();
    /// Hands the frame loop to the browser, which calls it once per screen refresh; never returns.
    [[noreturn]] static void RunFrames(std::unique_ptr<Display> display, int64_t maxFrames);
};

}  // namespace engine
