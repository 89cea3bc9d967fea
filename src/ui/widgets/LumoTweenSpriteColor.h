// Tweens the whole colour (red, green, blue, alpha) of the sprite renderer on the same object.
#pragma once

#include "engine/Math.h"
#include "ui/widgets/LumoTween.h"

namespace engine {
class SpriteRenderer;
}

class LumoTweenSpriteColor : public LumoTween<engine::Color> {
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
    /// The start colour is never taken from the sprite.
    void StartValue() override {}
    void Configure(const engine::Settings& s) override;

    void SetColor(engine::Color from, engine::Color to, float animTime, Style style) { Tween(from, to, animTime, style); }

protected:
    bool HasProperty() override { return _sprite != nullptr; }
    engine::Color Value() override;
    void Put(engine::Color c) override;
    engine::Tweener TweenTo(engine::Color c, float seconds) override;
    engine::Color& StartField() override { return StartColor; }
    engine::Color& EndField() override { return EndColor; }
    float Seconds() const override { return durtion; }
    /// A Loop round always heads for EndColor, in either direction.
    engine::Color LoopTarget(engine::Color) override { return EndColor; }
};
