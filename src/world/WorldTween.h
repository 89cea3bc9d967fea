// The one-off tweens the world starts (pop-in and shrink of planes, the floating money text), in one
// place: they stand for the game object's DoScale, DoMoveY, DoTextFade and DoSpriteFade helpers.
#pragma once

#include "core/Callback.h"
#include "engine/Math.h"

namespace engine {
class Transform;
class TextMesh;
class SpriteRenderer;
}  // namespace engine

class WorldTween {
public:
    /// Local scale to (scale.x, scale.y, 0) in `seconds`, then `done`.
    static void Scale(engine::Transform* obj, engine::Vector2 scale, float seconds, CommonWorkFlow::Callback<> done);
    /// World height to its current height plus `dy` in `seconds`, then `done`.
    static void MoveY(engine::Transform* obj, float dy, float seconds, CommonWorkFlow::Callback<> done);
    /// Alpha of a text mesh's colour to `alpha`, then `done`.
    static void TextFade(engine::TextMesh* text, float alpha, float seconds, CommonWorkFlow::Callback<> done);
    /// Alpha of a sprite's colour to `alpha`, then `done`.
    static void SpriteFade(engine::SpriteRenderer* sprite, float alpha, float seconds, CommonWorkFlow::Callback<> done);
};
