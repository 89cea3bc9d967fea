// Markers and lines of the path tool; objects are made from templates when the scene gives them.
#include "tools/RenderingController.h"

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/render/LineRenderer.h"

using engine::GameObject;
using engine::Vector2;

namespace {

/// Children of a transform that are not already on their way out.
std::vector<GameObject*> LiveChildren(const engine::Transform* parent) {
    std::vector<GameObject*> out;
    // The children are copied out first, so callers can destroy objects while looping without
    // walking the parent's own child list. A null parent gives an empty list.
    if (!parent) return out;
    for (engine::Transform* child : parent->children())
        if (!child->gameObject()->destroyed()) out.push_back(child->gameObject());
    return out;
}

}  // namespace

engine::LineRenderer* RenderingController::AddRenderPrefabs() {
    GameObject* obj = renderPrefabs ? engine::Instantiate(renderPrefabs, transform()) : nullptr;
    // Without a template, or when instantiating gives nothing, a plain object takes its place, and
    // a template lacking a LineRenderer gets one added below, so callers receive a line either
    // way.
    if (!obj) obj = GameObject::Create("PathLine", transform());
    auto* line = obj->GetComponent<engine::LineRenderer>();
    if (!line) line = obj->AddComponent<engine::LineRenderer>();
    return line;
}

GameObject* RenderingController::AddMarker(const engine::Prefab* prefab, Vector2 path, const char* fallbackName) {
    if (!canvas) return nullptr;
    GameObject* obj = prefab ? engine::Instantiate(prefab, canvas) : nullptr;
    if (!obj) obj = GameObject::Create(fallbackName, canvas);
    // Markers are placed at z 0 through the same position that RemoveRenderStationPrefabs later
    // compares, so a caller must pass the same point to remove one.
    obj->transform()->SetPosition(engine::Vector3{path.x, path.y, 0.0f});
    return obj;
}

GameObject* RenderingController::AddRenderPrefabs(Vector2 path) {
    return AddMarker(stationPrefabs, path, "StationMarker");
}

GameObject* RenderingController::AddStationPositionRenderPrefabs(Vector2 path) {
    GameObject* obj = AddMarker(stationPositionPrefabs, path, "StationPositionMarker");
    if (obj) stationPostionList.push_back(obj);
    return obj;
}

void RenderingController::RemoveAllStationPositionRenderPrefabs() {
    for (GameObject* obj : stationPostionList)
        if (obj && !obj->destroyed()) GameObject::Destroy(obj);
    stationPostionList.clear();
}

void RenderingController::RemoveRenderStationPrefabs(Vector2 path) {
    for (GameObject* obj : LiveChildren(canvas)) {
        Vector2 at = obj->transform()->position();
        // Both marker kinds share the canvas, so a tower-position marker standing at this point
        // goes too.
        if (at == path) GameObject::Destroy(obj);
    }
}

void RenderingController::CleanStationRenderer() {
    for (GameObject* obj : LiveChildren(canvas)) GameObject::Destroy(obj);
}

void RenderingController::CleanLineRenderer() {
    for (GameObject* obj : LiveChildren(transform()))
        if (!canvas || obj->transform() != canvas) GameObject::Destroy(obj);
    CleanStationRenderer();
    // The canvas sweep has already marked the tower markers under it, so this mainly empties
    // stationPostionList.
    RemoveAllStationPositionRenderPrefabs();
}

void RenderingController::Configure(const engine::Settings& settings) {
    if (auto p = engine::ReadString(settings, "renderPrefabs"); !p.empty()) renderPrefabs = engine::Resources::LoadTemplate(p);
    if (auto p = engine::ReadString(settings, "stationPrefabs"); !p.empty()) stationPrefabs = engine::Resources::LoadTemplate(p);
    if (auto p = engine::ReadString(settings, "stationPositionPrefabs"); !p.empty())
        stationPositionPrefabs = engine::Resources::LoadTemplate(p);
    // Only the path is kept here; Awake resolves it, so settings must arrive before Awake to
    // count. Unlike the templates, an empty value overwrites the stored path.
    canvasPath_ = engine::ReadString(settings, "canvas");
}

void RenderingController::Awake() {
    // A canvas assigned beforehand wins over the configured path.
    if (!canvas && !canvasPath_.empty()) canvas = transform()->Find(canvasPath_);
}
