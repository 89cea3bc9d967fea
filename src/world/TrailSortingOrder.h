// Puts a trail on its sorting order once, before its first frame (designer values).
#pragma once

#include "engine/Component.h"

namespace engine {
class TrailRenderer;
}

class TrailSortingOrder : public engine::Component {
    ENGINE_COMPONENT("TrailSortingOrder")
public:
    engine::TrailRenderer* m_TrailRanderer = nullptr;  ///< the object's own trail when not set
    int m_SortingOrder = 0;

    void Configure(const engine::Settings& s) override;
    void Start() override;
};
