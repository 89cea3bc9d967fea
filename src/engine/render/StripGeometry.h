// Triangle strips along polylines (route lines, trails): per-point width and colour, mitred joins,
// and dashes cut from a line.
#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

struct StripPoint {
    Vector2 position;
    float width = 1.0f;
    Color color = Color::White();
};

struct StripVertex {
    Vector2 position;
    Color color;
};

/// Appends two vertices per point and two triangles per segment (indices into `vertices`). Points that
/// repeat the previous one are skipped; fewer than two distinct points draw nothing.
void BuildStrip(const std::vector<StripPoint>& points, std::vector<StripVertex>& vertices, std::vector<int>& indices);

/// Cuts a polyline into dashes of `dash` length separated by `gap`, interpolating width and colour.
std::vector<std::vector<StripPoint>> SplitDashes(const std::vector<StripPoint>& points, float dash, float gap);

}  // namespace engine
