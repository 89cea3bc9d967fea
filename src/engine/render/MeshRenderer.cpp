// Mesh renderer settings.
#include "engine/render/MeshRenderer.h"

#include "engine/Instantiate.h"
#include "engine/Resources.h"

namespace engine {

// Reads the tint and texture; without a "texture" key the sprite already set is kept.
void MeshRenderer::Configure(const Settings& s) {
    ConfigureRenderer(s);
    color = ReadColor(s, "color", color);
    if (s.contains("texture")) texture = Resources::LoadSprite(ReadString(s, "texture"));
}

}  // namespace engine
