// A small triangle mesh (positions, texture coordinates, colours, index triples) and the component
// that holds one for drawing.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;       ///< one per vertex, or none
    std::vector<Color> colors;     ///< one per vertex, or none
    std::vector<int> triangles;    ///< three vertex indices per triangle

    /// Removes every vertex, coordinate, colour and triangle.
    void Clear();

    void SetVertices(std::vector<Vector3> value) { vertices = std::move(value); }
    /// Takes the index list when it holds whole triangles of existing vertices; otherwise logs the
    /// problem, keeps the old list and returns false.
    bool SetTriangles(std::vector<int> value);
    /// Takes the coordinates when there is one per vertex (or none); otherwise logs and returns false.
    bool SetUVs(std::vector<Vector2> value);
    /// Takes the colours when there is one per vertex (or none); otherwise logs and returns false.
    bool SetColors(std::vector<Color> value);

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    /// Smallest rectangle around the vertices in x and y (empty at the origin without vertices).
    Rect Bounds2D() const;
};

/// Holds the mesh an object shows.
class MeshFilter : public Component {
    ENGINE_COMPONENT("MeshFilter")

public:
    DrawRole drawRole() const override { return DrawRole::MeshFilter; }
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
};

}  // namespace engine
