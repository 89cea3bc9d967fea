// Sprite renderer settings.
#include "engine/render/SpriteRenderer.h"

#include "engine/Instantiate.h"
#include "engine/Resources.h"

namespace engine {

// Applies settings over the sprite renderer's current values, the shared renderer settings first.
void SpriteRenderer::Configure(const Settings& s) {
    ConfigureRenderer(s);
    if (s.contains("sprite")) sprite = Resources::LoadSprite(ReadString(s, "sprite"));
    color = ReadColor(s, "color", color);
    flipX = ReadBool(s, "flipX", flipX);
    flipY = ReadBool(s, "flipY", flipY);
    size = ReadVector2(s, "size", size);
    // Only true acts here: false or a missing key leaves the present material in place.
    if (ReadBool(s, "grey", false)) material = std::make_shared<Material>(Material{"Sprites/ImageGrey", Color::White(), true, false});
}

}  // namespace engine
