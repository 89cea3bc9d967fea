// A polyline drawn as a strip of a given width (route lines).
#pragma once

#include <memory>
#include <vector>

#include "engine/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
    ENGINE_COMPONENT("LineRenderer")

public:
    DrawRole drawRole() const override { return DrawRole::Line; }
    std::vector<Vector3> positions;
    float startWidth = 0.05f;
    float endWidth = 0.05f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;
    bool dashed = false;
    float dashLength = 0.12f;   ///< world units of each dash when dashed
    float gapLength = 0.08f;    ///< world units between dashes

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(n < 0 ? 0 : static_cast<std::size_t>(n)); }
    void SetPosition(int i, Vector3 p) {
        if (i >= 0 && i < positionCount()) positions[static_cast<std::size_t>(i)] = p;
    }
    void SetPositions(const std::vector<Vector3>& ps) { positions = ps; }

    void Configure(const Settings& s) override;
};

}  // namespace engine
