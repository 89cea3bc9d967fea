// Fades the alpha of the sprite renderer on the same object between two values.
#pragma once

#include "ui/widgets/LumoTween.h"

namespace engine {
class SpriteRenderer;
}

class LumoTweenSpriteAlpha : public LumoTween<float> {
    ENGINE_COMPONENT("LumoTweenSpriteAlpha")
public:
    float StartAlpha = 0.0f;
    float EndAlpha = 0.0f;
    float durtion = 1.0f;  ///< seconds of one tween
    bool Forward = true;   ///< the last play direction
    engine::SpriteRenderer* _sprite = nullptr;

    float GetAlpha() const;

    void DoAwake() override;
    void PlayForward() override;
    void PlayReverse() override;
    /// Both ends become the sprite's alpha.
    void StartValue() override;
    void SetAlpha(float startalpha, float alpha, float animTime, Style style) override { Tween(startalpha, alpha, animTime, style); }
    void Configure(const engine::Settings& s) override;

protected:
    bool HasProperty() override { return _sprite != nullptr; }
    float Value() override;
    void Put(float a) override;
    engine::Tweener TweenTo(float a, float seconds) override;
    float& StartField() override { return StartAlpha; }
    float& EndField() override { return EndAlpha; }
    float Seconds() const override { return durtion; }
    /// A Loop round always heads for EndAlpha, in either direction.
    float LoopTarget(float) override { return EndAlpha; }
};
