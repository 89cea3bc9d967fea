// Remembers the colour its text had when created.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class TkitTextMesh : public engine::Component {
    ENGINE_COMPONENT("TkitTextMesh")
public:
    engine::Color color = engine::Color::White();

    void Awake() override;
};
