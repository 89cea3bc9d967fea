// Opening fontconfig and taking the functions the font search uses.
#include "engine/render/FontconfigLibrary.h"

#include "engine/SharedLibrary.h"

namespace engine {
namespace {

const FontconfigLibrary* Open() {
    static const char* const kWhat = "font finder (fontconfig)";
    void* handle = OpenSharedLibrary({"libfontconfig.so.1", "libfontconfig.so", "libfontconfig.1.dylib", "libfontconfig-1.dll"}, kWhat);
    if (!handle) return nullptr;
    static FontconfigLibrary lib;
    FunctionTable t(handle, kWhat);
    t.Take("FcInit", lib.Init).Take("FcPatternCreate", lib.PatternCreate).Take("FcPatternDestroy", lib.PatternDestroy)
        .Take("FcPatternAddString", lib.PatternAddString).Take("FcPatternAddInteger", lib.PatternAddInteger)
        .Take("FcPatternAddBool", lib.PatternAddBool).Take("FcPatternGetString", lib.PatternGetString)
        .Take("FcPatternGetInteger", lib.PatternGetInteger).Take("FcConfigSubstitute", lib.ConfigSubstitute)
        .Take("FcDefaultSubstitute", lib.DefaultSubstitute).Take("FcFontMatch", lib.FontMatch);
    return t.complete() ? &lib : nullptr;
}

}  // namespace

const FontconfigLibrary* FontconfigLibrary::Get() {
    static const FontconfigLibrary* const lib = Open();
    return lib;
}

}  // namespace engine
