// What the three alpha fades (image, text, sprite) share: their two ends, the length of one tween and
// their settings, the last play direction, and how a tween and a Loop round use them.
#pragma once

#include "ui/widgets/LumoTween.h"

class LumoTweenAlphaBase : public LumoTween<float> {
public:
    float StartAlpha = 0.0f;
    float EndAlpha = 0.0f;
    float durtion = 1.0f;  ///< seconds of one tween
    bool Forward = true;   ///< the last play direction

    void SetAlpha(float startalpha, float alpha, float animTime, Style style) override { Tween(startalpha, alpha, animTime, style); }
    void PlayForward() override {
        Forward = true;
        LumoTween::PlayForward();
    }
    void PlayReverse() override {
        Forward = false;
        LumoTween::PlayReverse();
    }
    void Configure(const engine::Settings& s) override;

protected:
    float& StartField() override { return StartAlpha; }
    float& EndField() override { return EndAlpha; }
    float Seconds() const override { return durtion; }
    /// A Loop round always heads for EndAlpha, in either direction.
    float LoopTarget(float) override { return EndAlpha; }
};
