// Fades the alpha of the canvas image on the same object between two values. On an object without
// an image it hands its settings to a text fade and retires.
#pragma once

#include "ui/widgets/LumoTween.h"

namespace engine {
class Image;
}
class LumoTweenTextAlpha;

class LumoTweenAlpha : public LumoTween<float> {
    ENGINE_COMPONENT("LumoTweenAlpha")
public:
    float StartAlpha = 0.0f;
    float EndAlpha = 0.0f;
    float durtion = 1.0f;  ///< seconds of one tween
    bool Forward = true;   ///< the last play direction
    engine::Image* _sprite = nullptr;

    /// The image, found once and kept.
    engine::Image* sprite();
    float GetAlpha() const;
    /// The text fade it handed over to, if it had no image.
    LumoTweenTextAlpha* handedOver() const { return handedOver_; }

    void PlayForward() override;
    void PlayReverse() override;
    /// Both ends become the image's alpha.
    void StartValue() override;
    void SetAlpha(float startalpha, float alpha, float animTime, Style style) override { Tween(startalpha, alpha, animTime, style); }
    void Configure(const engine::Settings& s) override;

protected:
    bool HasProperty() override { return sprite() != nullptr; }
    float Value() override;
    void Put(float a) override;
    engine::Tweener TweenTo(float a, float seconds) override;
    float& StartField() override { return StartAlpha; }
    float& EndField() override { return EndAlpha; }
    float Seconds() const override { return durtion; }
    /// A Loop round always heads for EndAlpha, in either direction.
    float LoopTarget(float) override { return EndAlpha; }

private:
    /// No image: a text fade with the same settings takes over, and this one switches off after a
    /// second (the host cannot remove a single component).
    void HandOverToText();
    LumoTweenTextAlpha* handedOver_ = nullptr;
};
