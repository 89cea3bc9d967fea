// Opening SDL_ttf and taking the functions the text drawing uses.
#include "engine/render/TtfLibrary.h"

#include "engine/SharedLibrary.h"

namespace engine {
namespace {

const TtfLibrary* Open() {
    static const char* const kWhat = "text library (SDL_ttf)";
    void* handle = OpenSharedLibrary({"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so", "libSDL2_ttf-2.0.0.dylib", "SDL2_ttf.dll"}, kWhat);
    if (!handle) return nullptr;
    static TtfLibrary lib;
    FunctionTable t(handle, kWhat);
    t.Take("TTF_WasInit", lib.WasInit).Take("TTF_Init", lib.Init).Take("TTF_GetHarfBuzzVersion", lib.GetHarfBuzzVersion)
        .Take("TTF_OpenFontIndex", lib.OpenFontIndex).Take("TTF_CloseFont", lib.CloseFont)
        .Take("TTF_SetFontStyle", lib.SetFontStyle).Take("TTF_SetFontOutline", lib.SetFontOutline)
        .Take("TTF_SetFontHinting", lib.SetFontHinting).Take("TTF_SetFontDirection", lib.SetFontDirection)
        .Take("TTF_SetFontScriptName", lib.SetFontScriptName).Take("TTF_FontLineSkip", lib.FontLineSkip)
        .Take("TTF_FontAscent", lib.FontAscent).Take("TTF_FontHeight", lib.FontHeight)
        .Take("TTF_GlyphIsProvided32", lib.GlyphIsProvided32).Take("TTF_GlyphMetrics32", lib.GlyphMetrics32)
        .Take("TTF_SizeUTF8", lib.SizeUTF8).Take("TTF_RenderUTF8_Solid", lib.RenderUTF8_Solid)
        .Take("TTF_RenderUTF8_Blended", lib.RenderUTF8_Blended);
    return t.complete() ? &lib : nullptr;
}

}  // namespace

const TtfLibrary* TtfLibrary::Get() {
    static const TtfLibrary* const lib = Open();
    return lib;
}

}  // namespace engine
