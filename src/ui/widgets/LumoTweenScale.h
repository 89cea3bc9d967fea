// Scales its own object between two local scales.
#pragma once

#include "engine/Math.h"
#include "ui/widgets/DoTweener.h"

namespace engine {
// Holds two scales and a duration, and plays between them in either direction through Scale, which
// later rounds call again.
class Transform;
}

class LumoTweenScale : public DoTweener {
    ENGINE_COMPONENT("LumoTweenScale")
public:
    engine::Vector3 formScale{};
    engine::Vector3 toScale{};
    float animTime = 1.0f;  ///< seconds of one tween
    // Stored by DoAwake; while null, captures and plays leave everything as it is.
    engine::Transform* tr = nullptr;

    void DoAwake() override;
    void PlayForward() override;
    void PlayReverse() override;
    void StartValue() override;
    void EndValue() override;
    void Configure(const engine::Settings& s) override;

    void Scale(engine::Vector3 from, engine::Vector3 to, Style style);
};
