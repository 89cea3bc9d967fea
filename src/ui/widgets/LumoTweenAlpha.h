// Fades the alpha of the canvas image on the same object between two values. On an object without
// an image it hands its settings to a text fade and retires.
#pragma once

#include "ui/widgets/LumoTweenAlphaBase.h"

namespace engine {
class Image;
}
class LumoTweenTextAlpha;

class LumoTweenAlpha : public LumoTweenAlphaBase {
    ENGINE_COMPONENT("LumoTweenAlpha")
public:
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

protected:
    bool HasProperty() override { return sprite() != nullptr; }
    float Value() override;
    void Put(float a) override;
    engine::Tweener TweenTo(float a, float seconds) override;

private:
    /// No image: a text fade with the same settings takes over, and this one switches off after a
    /// second (the host cannot remove a single component).
    void HandOverToText();
    LumoTweenTextAlpha* handedOver_ = nullptr;
};
