// SDL_ttf, opened the first time a text is drawn or measured rather than when the game starts: with
// FreeType, HarfBuzz and what they need it is a dozen shared libraries that a headless run never uses.
#pragma once

#include <SDL_ttf.h>

namespace engine {

struct TtfLibrary {
    decltype(&TTF_WasInit) WasInit = nullptr;
    decltype(&TTF_Init) Init = nullptr;
    decltype(&TTF_GetHarfBuzzVersion) GetHarfBuzzVersion = nullptr;
    decltype(&TTF_OpenFontIndex) OpenFontIndex = nullptr;
    decltype(&TTF_CloseFont) CloseFont = nullptr;
    decltype(&TTF_SetFontStyle) SetFontStyle = nullptr;
    decltype(&TTF_SetFontOutline) SetFontOutline = nullptr;
    decltype(&TTF_SetFontSize) SetFontSize = nullptr;
    decltype(&TTF_SetFontHinting) SetFontHinting = nullptr;
    decltype(&TTF_SetFontDirection) SetFontDirection = nullptr;
    decltype(&TTF_SetFontScriptName) SetFontScriptName = nullptr;
    decltype(&TTF_FontLineSkip) FontLineSkip = nullptr;
    decltype(&TTF_FontAscent) FontAscent = nullptr;
    decltype(&TTF_FontHeight) FontHeight = nullptr;
    decltype(&TTF_GlyphIsProvided32) GlyphIsProvided32 = nullptr;
    decltype(&TTF_GlyphMetrics32) GlyphMetrics32 = nullptr;
    decltype(&TTF_SizeUTF8) SizeUTF8 = nullptr;
    decltype(&TTF_RenderUTF8_Solid) RenderUTF8_Solid = nullptr;
    decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;

    /// The library, opened once (from any thread); none when it cannot be opened, which is logged once.
    static const TtfLibrary* Get();
};

}  // namespace engine
