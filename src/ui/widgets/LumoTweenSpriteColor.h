// Tweens the whole colour (red, green, blue, alpha) of the sprite renderer on the same object.
#pragma once

#include "engine/Math.h"
#include "ui/widgets/DoTweener.h"

namespace engine {
class SpriteRenderer;
}

class LumoTweenSpriteColor : public DoTweener {
    ENGINE_COMPONENT("LumoTweenSpriteColor")
public:
    engine::Color StartColor = engine::Color::Clear();
    engine::Color EndColor = engine::Color::Clear();
    float durtion = 1.0f;  ///< seconds of one tween
    bool Forward = true;   ///< the last play direction
    engine::SpriteRenderer* _sprite = nullptr;

    float GetAlpha() const;

    void DoAwake() override;
    void PlayForward() override;
    void PlayReverse() override;
    void EndValue() override;
    void Configure(const engine::Settings& s) override;

    void SetColor(engine::Color from, engine::Color to, float animTime, Style style);
};
