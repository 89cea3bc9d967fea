// A guide overlay's rectangular hole: touches inside the target image fall through, all others are
// blocked.
#pragma once

#include "engine/Component.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace engine {
class Image;
}

class GuidanceEventPenetrate : public engine::Component, public engine::ICanvasRaycastFilter {
    ENGINE_COMPONENT("GuidanceEventPenetrate")
public:
    engine::Image* targetImage() const { return _targetImage; }
    void SetTargetImage(engine::Image* target) { _targetImage = target; }

    bool IsRaycastLocationValid(engine::Vector2 sp, engine::Camera* eventCamera) override;

private:
    engine::Image* _targetImage = nullptr;
};
