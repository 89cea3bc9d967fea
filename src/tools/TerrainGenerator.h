// Turns the path tool's curve into a flat strip mesh between the curve and the line y = 0 (a ground
// or water silhouette).
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Mesh.h"

class PathCreator;

class TerrainGenerator : public engine::Component {
    ENGINE_COMPONENT("TerrainGenerator")
public:
    bool autoUpdate = false;                        ///< scene setting, not used by the operations
    std::shared_ptr<engine::Mesh> mesh;             ///< the mesh being built (the mesh filter's)
    std::vector<engine::Vector2> points;            ///< the sampled curve
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;
    std::vector<engine::Vector2> _uv;
    PathCreator* pathCreator = nullptr;

    const std::shared_ptr<engine::Mesh>& _Mesh() const { return mesh; }
    const std::vector<engine::Vector2>& Points() const { return points; }
    PathCreator* Creator() const { return pathCreator; }

    void Awake() override;
    void Configure(const engine::Settings& settings) override;

    /// Gives the mesh filter a new empty mesh and takes the scene's PathCreator.
    void TerrainEnable();
    /// Samples the curve at the game's spacing into `points` and returns them.
    const std::vector<engine::Vector2>& CreatePathPoint();
    /// Rebuilds the mesh from `points`.
    virtual void UpdateBrod();

protected:
    void Generator();
    void FindCreator();
};
