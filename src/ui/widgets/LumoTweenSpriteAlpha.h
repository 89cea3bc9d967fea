// Fades the alpha of the sprite renderer on the same object between two values.
#pragma once

#include "ui/widgets/LumoTweenAlphaBase.h"

namespace engine {
class SpriteRenderer;
}

class LumoTweenSpriteAlpha : public LumoTweenAlphaBase {
    ENGINE_COMPONENT("LumoTweenSpriteAlpha")
public:
    engine::SpriteRenderer* _sprite = nullptr;

    float GetAlpha() const;

    void DoAwake() override;
    /// Both ends become the sprite's alpha.
    void StartValue() override;

protected:
    bool HasProperty() override { return _sprite != nullptr; }
    float Value() override;
    void Put(float a) override;
    engine::Tweener TweenTo(float a, float seconds) override;
};
