// Opening SDL_image and taking the functions the game uses.
#include "engine/ImageLibrary.h"

#include "engine/SharedLibrary.h"

namespace engine {

// Fills the table of SDL_image functions on the first call and returns that same result from then
// on, a failed opening included; the static's initialization makes simultaneous first callers wait
// for one opening.
const ImageLibrary* ImageLibrary::Get() {
    static const ImageLibrary* const lib = OpenTable<ImageLibrary>(
        {"libSDL2_image-2.0.so.0", "libSDL2_image.so", "libSDL2_image-2.0.0.dylib", "SDL2_image.dll"}, "picture library (SDL_image)",
        [](FunctionTable& t, ImageLibrary& l) {
            t.Take("IMG_Load", l.Load).Take("IMG_Load_RW", l.Load_RW).Take("IMG_LoadSizedSVG_RW", l.LoadSizedSVG_RW)
                .Take("IMG_SavePNG", l.SavePNG);
        });
    return lib;
}

}  // namespace engine
