// Fits the 2D box collider of an object to its rectangle, once before the first frame.
#pragma once

#include "engine/Component.h"

namespace engine {
class RectTransform;
class BoxCollider2D;
}  // namespace engine

class SelfAdaption : public engine::Component {
    ENGINE_COMPONENT("SelfAdaption")
public:
    engine::RectTransform* _TagetRect = nullptr;
    engine::BoxCollider2D* _BoxCollider = nullptr;

    void Start() override;
};
