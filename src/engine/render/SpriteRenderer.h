// Draws one sprite centred on its object's transform, tinted, optionally greyscale (grey material).
#pragma once

#include <memory>

#include "engine/Material.h"
#include "engine/Sprite.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
    ENGINE_COMPONENT("SpriteRenderer")

public:
    DrawRole drawRole() const override { return DrawRole::Sprite; }
    const Sprite* sprite = nullptr;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    Vector2 size{};                      ///< world size override; zero uses the sprite's own size

    void Configure(const Settings& s) override;
};

}  // namespace engine
