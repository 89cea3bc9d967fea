// Handle of a pooled scene object: its transform and the root components the world uses.
#pragma once

namespace engine {
class Transform;
class LineRenderer;
class ParticleSystem;
class Animation;
class GameObject;
}  // namespace engine

class SuperPlaneItem;
class PlaneItem;
class StationItem;
class MonsterItem;

namespace CommonWorkFlow {

struct DataNode {
    engine::Transform* _objTran = nullptr;
    engine::LineRenderer* lineRenderer = nullptr;
    SuperPlaneItem* superPlane = nullptr;
    PlaneItem* planeItem = nullptr;
    StationItem* stationItem = nullptr;
    engine::ParticleSystem* moneyEffect = nullptr;
    engine::Animation* stationItemAniamtion = nullptr;
    MonsterItem* monsterItem = nullptr;

    bool operator==(const DataNode&) const = default;

    /// The node of an object: its transform and the listed components on its root (none when absent).
    static DataNode Of(engine::GameObject* obj);
};

/// Fills the world's own components of a node (planes, stations, super plane, monster).
void FillWorldComponents(DataNode& node, engine::GameObject* obj);

}  // namespace CommonWorkFlow
