// fontconfig, opened with the text library the first time a font is looked for: a headless run that
// draws no text need not load it nor read the font cache.
#pragma once

#include <fontconfig/fontconfig.h>

namespace engine {

struct FontconfigLibrary {
    decltype(&FcInit) Init = nullptr;
    decltype(&FcPatternCreate) PatternCreate = nullptr;
    decltype(&FcPatternDestroy) PatternDestroy = nullptr;
    decltype(&FcPatternAddString) PatternAddString = nullptr;
    decltype(&FcPatternAddInteger) PatternAddInteger = nullptr;
    decltype(&FcPatternAddBool) PatternAddBool = nullptr;
    decltype(&FcPatternGetString) PatternGetString = nullptr;
    decltype(&FcPatternGetInteger) PatternGetInteger = nullptr;
    decltype(&FcConfigSubstitute) ConfigSubstitute = nullptr;
    decltype(&FcDefaultSubstitute) DefaultSubstitute = nullptr;
    decltype(&FcFontMatch) FontMatch = nullptr;

    /// The library, opened once (from any thread); none when it cannot be opened, which is logged once.
    static const FontconfigLibrary* Get();
};

}  // namespace engine
