// Fades the alpha of the canvas image on the same object between two values. On an object without
// an image it hands its settings to a text fade and retires.
#pragma once

#include "ui/widgets/DoTweener.h"

namespace engine {
class Image;
}
class LumoTweenTextAlpha;

class LumoTweenAlpha : public DoTweener {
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
    void StartValue() override;
    void EndValue() override;
    void SetAlpha(float startalpha, float alpha, float animTime, Style style) override;
    void Configure(const engine::Settings& s) override;

private:
    /// No image: a text fade with the same settings takes over, and this one switches off after a
    /// second (the host cannot remove a single component).
    void HandOverToText();
    LumoTweenTextAlpha* handedOver_ = nullptr;
};
