// The browser build links SDL_image and SDL_ttf into the program (a page cannot open shared
// libraries): "opening" one hands out the table of its functions that the game takes by name.
// fontconfig and libcurl are not part of it; the browser host puts its own pieces in their place.
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstring>
#include <string>

#include "engine/Log.h"
#include "engine/SharedLibrary.h"

namespace engine {
namespace {

struct LinkedFunction {
    const char* name;
    void* address;
};

#define AIRPORT_LINKED(f) {#f, reinterpret_cast<void*>(&f)}

const LinkedFunction kImage[] = {
    AIRPORT_LINKED(IMG_Load), AIRPORT_LINKED(IMG_Load_RW), AIRPORT_LINKED(IMG_LoadSizedSVG_RW), AIRPORT_LINKED(IMG_SavePNG),
    {nullptr, nullptr},
};

const LinkedFunction kText[] = {
    AIRPORT_LINKED(TTF_CloseFont), AIRPORT_LINKED(TTF_FontAscent), AIRPORT_LINKED(TTF_FontHeight),
    AIRPORT_LINKED(TTF_FontLineSkip), AIRPORT_LINKED(TTF_GetHarfBuzzVersion), AIRPORT_LINKED(TTF_GlyphIsProvided32),
    AIRPORT_LINKED(TTF_GlyphMetrics32), AIRPORT_LINKED(TTF_Init), AIRPORT_LINKED(TTF_OpenFontIndex),
    AIRPORT_LINKED(TTF_RenderUTF8_Blended), AIRPORT_LINKED(TTF_RenderUTF8_Solid), AIRPORT_LINKED(TTF_SetFontDirection),
    AIRPORT_LINKED(TTF_SetFontHinting), AIRPORT_LINKED(TTF_SetFontOutline), AIRPORT_LINKED(TTF_SetFontScriptName),
    AIRPORT_LINKED(TTF_SetFontSize), AIRPORT_LINKED(TTF_SetFontStyle), AIRPORT_LINKED(TTF_SizeUTF8), AIRPORT_LINKED(TTF_WasInit),
    {nullptr, nullptr},
};

}  // namespace

void* OpenSharedLibrary(std::initializer_list<const char*> names, const std::string& what) {
    for (const char* name : names) {
        if (std::strstr(name, "SDL2_image")) return const_cast<LinkedFunction*>(kImage);
        if (std::strstr(name, "SDL2_ttf")) return const_cast<LinkedFunction*>(kText);
    }
    Log::Error("the " + what + " is not part of the browser build");
    return nullptr;
}

void* SharedLibraryFunction(void* handle, const char* name) {
    for (auto* f = static_cast<const LinkedFunction*>(handle); f->name; ++f)
        if (std::strcmp(f->name, name) == 0) return f->address;
    return nullptr;
}

}  // namespace engine
