// The screen canvas: a root rectangle of the reference size (1080 x 1920) that the panels live under.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Canvas : public Component {
    ENGINE_COMPONENT("Canvas")
public:
    Vector2 referenceResolution{1080.0f, 1920.0f};
    int sortingOrder = 0;

    void Configure(const Settings& s) override;
    void Awake() override;
};

}  // namespace engine
