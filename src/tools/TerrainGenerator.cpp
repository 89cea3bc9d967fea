// The strip: for each sample a vertex on y = 0 and one on the curve, two triangles per step.
#include "tools/TerrainGenerator.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/World.h"
#include "state/GameDataUtils.h"
#include "tools/PathCreator.h"

void TerrainGenerator::FindCreator() {
    pathCreator = GetComponent<PathCreator>();
    if (pathCreator) return;
    for (engine::GameObject* root : engine::World::Get().roots())
        if ((pathCreator = root->GetComponentInChildren<PathCreator>(true))) return;
}

void TerrainGenerator::Awake() {
    FindCreator();
    auto* filter = GetComponent<engine::MeshFilter>();
    if (filter) mesh = filter->mesh;
}

void TerrainGenerator::Configure(const engine::Settings& settings) {
    autoUpdate = engine::ReadBool(settings, "autoUpdate", autoUpdate);
}

void TerrainGenerator::TerrainEnable() {
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<engine::MeshFilter>();
    filter->mesh = std::make_shared<engine::Mesh>();
    mesh = filter->mesh;
    FindCreator();
}

const std::vector<engine::Vector2>& TerrainGenerator::CreatePathPoint() {
    if (pathCreator) points = pathCreator->path.CalculateEvenlySpacedPoints(GameDataUtils::pathRate, 1.0f);
    return points;
}

void TerrainGenerator::UpdateBrod() { Generator(); }

void TerrainGenerator::Generator() {
    if (!mesh) mesh = std::make_shared<engine::Mesh>();
    mesh->Clear();
    vertices.clear();
    triangles.clear();
    _uv.clear();
    // No samples yet, or a single one: nothing to span, so the mesh stays empty (the texture
    // coordinate i / (N - 1) is not defined for one sample).
    if (points.size() < 2) return;

    const float last = static_cast<float>(points.size() - 1);
    for (std::size_t i = 0; i < points.size(); ++i) {
        vertices.emplace_back(points[i].x, 0.0f, 0.0f);
        vertices.emplace_back(points[i].x, points[i].y, 0.0f);
        int n = static_cast<int>(vertices.size());
        if (n >= 4) {
            triangles.insert(triangles.end(), {n - 4, n - 3, n - 2});
            triangles.insert(triangles.end(), {n - 3, n - 1, n - 2});
        }
        float t = std::fabs(static_cast<float>(i) / last);
        _uv.emplace_back(0.0f, t);
        _uv.emplace_back(1.0f, t);
    }
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    mesh->SetUVs(_uv);
}
