// Picture decoding through SDL_image, the same decoder the sprites are drawn with.
#include "engine/ImageFile.h"

#include <SDL.h>

#include <cstdint>

#include "engine/ImageLibrary.h"

namespace engine {

// Decodes the whole picture in memory just to learn its width and height, and gives none for empty
// input, a missing library or a failed decode.
std::optional<Vector2> DecodedImageSize(const std::string& bytes) {
    // SDL takes the length as an int, so larger input is refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    const ImageLibrary* img = ImageLibrary::Get();
    if (!img) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    // The 1 hands the stream over to SDL_image, which closes it even when decoding fails.
    SDL_Surface* surface = img->Load_RW(rw, 1);
    if (!surface) return std::nullopt;
    const Vector2 size{static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_FreeSurface(surface);
    if (size.x <= 0.0f || size.y <= 0.0f) return std::nullopt;
    return size;
}

}  // namespace engine
