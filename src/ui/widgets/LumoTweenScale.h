// Scales its own object between two local scales.
#pragma once

#include "engine/Math.h"
#include "ui/widgets/LumoTween.h"

namespace engine {
class Transform;
}

// Tells the tween base which property to animate and which fields hold its ends and its length.
class LumoTweenScale : public LumoTween<engine::Vector3> {
    ENGINE_COMPONENT("LumoTweenScale")
public:
    engine::Vector3 formScale{};
    engine::Vector3 toScale{};
    float animTime = 1.0f;  ///< seconds of one tween
    engine::Transform* tr = nullptr;

    void DoAwake() override;
    void Configure(const engine::Settings& s) override;

    // The caller picks the ends, but the length still comes from animTime.
    void Scale(engine::Vector3 from, engine::Vector3 to, Style style) { Tween(from, to, animTime, style); }

protected:
    // False until DoAwake has stored the transform, which the overrides below use unchecked.
    bool HasProperty() override { return tr != nullptr; }
    engine::Vector3 Value() override;
    void Put(engine::Vector3 v) override;
    engine::Tweener TweenTo(engine::Vector3 v, float seconds) override;
    // Returned by reference, so the base can write the ends too.
    engine::Vector3& StartField() override { return formScale; }
    engine::Vector3& EndField() override { return toScale; }
    float Seconds() const override { return animTime; }
};
