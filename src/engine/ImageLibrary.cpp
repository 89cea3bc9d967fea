// Opening SDL_image and taking the functions the game uses.
#include "engine/ImageLibrary.h"

#include "engine/SharedLibrary.h"

namespace engine {
namespace {

const ImageLibrary* Open() {
    static const char* const kWhat = "picture library (SDL_image)";
    void* handle = OpenSharedLibrary({"libSDL2_image-2.0.so.0", "libSDL2_image.so", "libSDL2_image-2.0.0.dylib", "SDL2_image.dll"}, kWhat);
    if (!handle) return nullptr;
    static ImageLibrary lib;
    FunctionTable t(handle, kWhat);
    t.Take("IMG_Load", lib.Load).Take("IMG_Load_RW", lib.Load_RW).Take("IMG_LoadSizedSVG_RW", lib.LoadSizedSVG_RW)
        .Take("IMG_SavePNG", lib.SavePNG);
    return t.complete() ? &lib : nullptr;
}

}  // namespace

const ImageLibrary* ImageLibrary::Get() {
    static const ImageLibrary* const lib = Open();
    return lib;
}

}  // namespace engine
