// Opening SDL_ttf and taking the functions the text drawing uses.
#include "engine/render/TtfLibrary.h"

#include "engine/SharedLibrary.h"

namespace engine {

// Hands the text drawing a table of SDL_ttf function pointers, looked up by name in a shared
// library opened at run time. The first call does the opening; later calls return the same
// pointer, null included, so a failed opening is not tried again.
const TtfLibrary* TtfLibrary::Get() {
    static const TtfLibrary* const lib = OpenTable<TtfLibrary>(
        {"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so", "libSDL2_ttf-2.0.0.dylib", "SDL2_ttf.dll"}, "text library (SDL_ttf)",
        [](FunctionTable& t, TtfLibrary& l) {
            // Each string must name the function its member's type comes from: the compiler cannot
            // compare the two, and a mismatch would call through the wrong signature.
            t.Take("TTF_WasInit", l.WasInit).Take("TTF_Init", l.Init).Take("TTF_GetHarfBuzzVersion", l.GetHarfBuzzVersion)
                .Take("TTF_OpenFontIndex", l.OpenFontIndex).Take("TTF_CloseFont", l.CloseFont)
                .Take("TTF_SetFontStyle", l.SetFontStyle).Take("TTF_SetFontOutline", l.SetFontOutline)
                .Take("TTF_SetFontSize", l.SetFontSize)
                .Take("TTF_SetFontHinting", l.SetFontHinting).Take("TTF_SetFontDirection", l.SetFontDirection)
                .Take("TTF_SetFontScriptName", l.SetFontScriptName).Take("TTF_FontLineSkip", l.FontLineSkip)
                .Take("TTF_FontAscent", l.FontAscent).Take("TTF_FontHeight", l.FontHeight)
                .Take("TTF_GlyphIsProvided32", l.GlyphIsProvided32).Take("TTF_GlyphMetrics32", l.GlyphMetrics32)
                .Take("TTF_SizeUTF8", l.SizeUTF8).Take("TTF_RenderUTF8_Solid", l.RenderUTF8_Solid)
                .Take("TTF_RenderUTF8_Blended", l.RenderUTF8_Blended);
        });
    return lib;
}

}  // namespace engine
