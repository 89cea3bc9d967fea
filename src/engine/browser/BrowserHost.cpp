// The browser host: storage flushes through Emscripten's IndexedDB file system, the frame loop on
// the browser's refresh callback, and the page's address.
#include "engine/browser/BrowserHost.h"

#include <emscripten.h>

#include "engine/Application.h"
#include "engine/Display.h"
#include "engine/FrameLoop.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/UrlOpener.h"
#include "engine/browser/BrowserHttpClient.h"
#include "engine/browser/BrowserUrlOpener.h"
#include "engine/render/FontLibrary.h"

// The copy itself is the page's (web/pre.js: one at a time, the last save always reaches storage).
EM_JS(void, airport_flush_storage, (), { airportFlush(); });

EM_JS(char*, airport_page_origin, (), {
    var origin = window.location.origin;
    var size = lengthBytesUTF8(origin) + 1;
    var text = _malloc(size);
    stringToUTF8(origin, text, size);
    return text;
});

// The page is going (reload, closed tab, another page) or hidden: the game saves as on a phone
// sent to the background, and the page then writes the data folder to storage at once (pre.js).
extern "C" EMSCRIPTEN_KEEPALIVE void airport_page_hidden() { engine::Application::SetFocused(false); }
extern "C" EMSCRIPTEN_KEEPALIVE void airport_page_shown() { engine::Application::SetFocused(true); }

namespace engine {
namespace {

struct Running {
    std::unique_ptr<Display> display;
    std::unique_ptr<FrameLoop> loop;
};

void Step(void* arg) {
    auto* running = static_cast<Running*>(arg);
    if (running->loop->Step()) {
        if (running->loop->frames() == 1) {
            // Milliseconds since the page was opened, for the page's tests and figures.
            EM_ASM({
                Module.airportFirstFrame = performance.now();
                console.log("first frame drawn " + Math.round(Module.airportFirstFrame) + " ms after the page was opened");
            });
        }
        return;
    }
    emscripten_cancel_main_loop();
    Application::NotifyQuit();
    BrowserHost::FlushStorage();
    Log::Info("the game has stopped; reload the page to play again");
}

}  // namespace

void BrowserHost::Install() {
    UrlOpener::Install(std::make_unique<BrowserUrlOpener>());
    HttpClient::Install(std::make_unique<BrowserHttpClient>(PageOrigin()));
    FontLibrary::Get().SetFontFolder(kFontFolder);
    PlayerPrefs::SetWrittenHook(&BrowserHost::FlushStorage);
    Log::Info("browser: saves are kept in this browser's storage; sound starts after the first click or key");
}

void BrowserHost::FlushStorage() { airport_flush_storage(); }

std::string BrowserHost::PageOrigin() {
    char* text = airport_page_origin();
    std::string origin(text);
    free(text);
    return origin;
}

void BrowserHost::RunFrames(std::unique_ptr<Display> display, int64_t maxFrames) {
    static Running running;
    running.loop = std::make_unique<FrameLoop>(*display, maxFrames, true, true);
    running.display = std::move(display);
    // 0: the browser's own refresh (requestAnimationFrame) sets the beat; true: this call never
    // returns, so nothing below the caller runs while the game plays.
    emscripten_set_main_loop_arg(&Step, &running, 0, true);
    __builtin_unreachable();
}

}  // namespace engine
