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

// One copy at a time: a copy asked for while one runs is made once it ends, so the last save always
// reaches the storage. IDBFS writes every changed file in one IndexedDB transaction, and the game
// writes only between frames, so a copy never holds half a save.
EM_JS(void, airport_flush_storage, (), {
    if (Module.airportFlushing) {
        Module.airportFlushAgain = true;
        return;
    }
    Module.airportFlushing = true;
    var done = function(err) {
        if (err) console.error("the saved game could not be copied to the browser's storage: " + err);
        if (Module.airportFlushAgain) {
            Module.airportFlushAgain = false;
            FS.syncfs(false, done);
            return;
        }
        Module.airportFlushing = false;
        Module.airportFlushes = (Module.airportFlushes || 0) + 1;
    };
    FS.syncfs(false, done);
});

EM_JS(char*, airport_page_origin, (), {
    var origin = window.location.origin;
    var size = lengthBytesUTF8(origin) + 1;
    var text = _malloc(size);
    stringToUTF8(origin, text, size);
    return text;
});

namespace engine {
namespace {

struct Running {
    std::unique_ptr<Display> display;
    std::unique_ptr<FrameLoop> loop;
};

void Step(void* arg) {
    auto* running = static_cast<Running*>(arg);
    if (running->loop->Step()) return;
    emscripten_cancel_main_loop();
    Application::NotifyQuit();
    FlushStorage();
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
    running.loop = std::make_unique<FrameLoop>(*display, maxFrames, false);
    running.display = std::move(display);
    // 0: the browser's own refresh (requestAnimationFrame) sets the beat; true: this call never
    // returns, so nothing below the caller runs while the game plays.
    emscripten_set_main_loop_arg(&Step, &running, 0, true);
    __builtin_unreachable();
}

}  // namespace engine
