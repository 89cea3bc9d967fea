// Opening fontconfig and taking the functions the font search uses.
#include "engine/render/FontconfigLibrary.h"

#include "engine/SharedLibrary.h"

namespace engine {

// Opens fontconfig on the first call and fills a table of the functions the font search needs. The
// static local makes that happen once even with several threads, and a null result is kept too, so
// a failed open is not retried. A member added to the struct stays null until it gets its own Take
// here.
const FontconfigLibrary* FontconfigLibrary::Get() {
    static const FontconfigLibrary* const lib = OpenTable<FontconfigLibrary>(
        {"libfontconfig.so.1", "libfontconfig.so", "libfontconfig.1.dylib", "libfontconfig-1.dll"}, "font finder (fontconfig)",
        [](FunctionTable& t, FontconfigLibrary& l) {
            t.Take("FcInit", l.Init).Take("FcPatternCreate", l.PatternCreate).Take("FcPatternDestroy", l.PatternDestroy)
                .Take("FcPatternAddString", l.PatternAddString).Take("FcPatternAddInteger", l.PatternAddInteger)
                .Take("FcPatternAddBool", l.PatternAddBool).Take("FcPatternGetString", l.PatternGetString)
                .Take("FcPatternGetInteger", l.PatternGetInteger).Take("FcConfigSubstitute", l.ConfigSubstitute)
                .Take("FcDefaultSubstitute", l.DefaultSubstitute).Take("FcFontMatch", l.FontMatch);
        });
    return lib;
}

}  // namespace engine
