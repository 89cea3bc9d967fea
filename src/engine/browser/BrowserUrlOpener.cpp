// window.open in a new tab. The address already passed UrlOpener's checks (http, https, mailto).
#include "engine/browser/BrowserUrlOpener.h"

#include <emscripten.h>

#include "engine/Log.h"

EM_JS(int, airport_open_tab, (const char* url), {
    try {
        var tab = window.open(UTF8ToString(url), "_blank");
        if (!tab) return 0;  // a pop-up blocker said no
        tab.opener = null;   // the new page gets no hold on the game's page
        return 1;
    } catch (e) {
        return 0;
    }
});

namespace engine {

bool BrowserUrlOpener::Launch(const std::string& url) {
    if (!airport_open_tab(url.c_str())) {
        Log::Warning("the browser did not open " + url);
        return false;
    }
    Log::Info("opened " + url + " in a new tab");
    return true;
}

}  // namespace engine
