// SDL_image, opened the first time a picture is decoded or written rather than when the game starts:
// its PNG, JPEG, TIFF and WebP decoders are a dozen shared libraries that a headless run never uses.
#pragma once

#include <SDL_image.h>

namespace engine {

struct ImageLibrary {
    decltype(&IMG_Load) Load = nullptr;
    decltype(&IMG_Load_RW) Load_RW = nullptr;
    decltype(&IMG_LoadSizedSVG_RW) LoadSizedSVG_RW = nullptr;
    decltype(&IMG_SavePNG) SavePNG = nullptr;

    /// The library, opened once (from any thread); none when it cannot be opened, which is logged once.
    static const ImageLibrary* Get();
};

}  // namespace engine
