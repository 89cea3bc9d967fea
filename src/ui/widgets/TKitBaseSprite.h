// Remembers the colour its image had when created, for panels that tint it and want it back.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class TKitBaseSprite : public engine::Component {
    ENGINE_COMPONENT("TKitBaseSprite")
public:
    engine::Color color = engine::Color::White();

    void Awake() override;
};
