// Draws the mesh of the object's MeshFilter (terrain strips, waves) with its vertex colours, tinted,
// optionally textured by a sprite through the mesh's texture coordinates.
#pragma once

#include "engine/Sprite.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
    ENGINE_COMPONENT("MeshRenderer")

public:
    DrawRole drawRole() const override { return DrawRole::Mesh; }
    Color color = Color::White();
    const Sprite* texture = nullptr;  ///< none: vertex colours only

    void Configure(const Settings& s) override;
};

}  // namespace engine
