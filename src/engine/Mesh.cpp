// Mesh buffers with the consistency checks the engine makes when buffers are assigned.
#include "engine/Mesh.h"

#include <string>

#include "engine/Log.h"

namespace engine {

// Checks mesh buffers against the current vertices before taking them, so the vertices must be set
// before the triangles, coordinates and colours that refer to them. A refused buffer is logged and
// the old one stays in place.
void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
}

bool Mesh::SetTriangles(std::vector<int> value) {
    if (value.size() % 3 != 0) {
        Log::Error("Mesh: the triangle list must hold whole triangles, got " + std::to_string(value.size()) +
                   " indices");
        return false;
    }
    // The whole list is checked before anything is stored, so one bad index leaves the old
    // triangles complete. With 4 vertices the valid indices are 0 to 3.
    for (int index : value) {
        if (index < 0 || index >= vertexCount()) {
            Log::Error("Mesh: triangle index " + std::to_string(index) + " is outside the " +
                       std::to_string(vertexCount()) + " vertices");
            return false;
        }
    }
    triangles = std::move(value);
    return true;
}

bool Mesh::SetUVs(std::vector<Vector2> value) {
    // An empty list passes for any vertex count, which is how coordinates are removed again.
    if (!value.empty() && static_cast<int>(value.size()) != vertexCount()) {
        Log::Error("Mesh: " + std::to_string(value.size()) + " texture coordinates for " +
                   std::to_string(vertexCount()) + " vertices");
        return false;
    }
    uv = std::move(value);
    return true;
}

bool Mesh::SetColors(std::vector<Color> value) {
    if (!value.empty() && static_cast<int>(value.size()) != vertexCount()) {
        Log::Error("Mesh: " + std::to_string(value.size()) + " colours for " + std::to_string(vertexCount()) +
                   " vertices");
        return false;
    }
    colors = std::move(value);
    return true;
}

Rect Mesh::Bounds2D() const {
    if (vertices.empty()) return {};
    // Starting from the first vertex rather than from 0 keeps the origin out of the bounds when
    // all vertices lie away from it.
    float minX = vertices[0].x, maxX = vertices[0].x, minY = vertices[0].y, maxY = vertices[0].y;
    for (const Vector3& v : vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
