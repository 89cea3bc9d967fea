// The world components a pooled node carries.
#include "engine/GameObject.h"
#include "platform/DataNode.h"
#include "world/MonsterItem.h"
#include "world/PlaneItem.h"
#include "world/StationItem.h"
#include "world/SuperPlaneItem.h"

namespace CommonWorkFlow {

// Looks up the four world components on an object and stores them in its node, overwriting those
// fields and leaving the rest alone; a null object leaves the node unchanged.
void FillWorldComponents(DataNode& node, engine::GameObject* obj) {
    if (!obj) return;
    node.planeItem = obj->GetComponent<PlaneItem>();
    node.stationItem = obj->GetComponent<StationItem>();
    node.superPlane = obj->GetComponent<SuperPlaneItem>();
    node.monsterItem = obj->GetComponent<MonsterItem>();
}

}  // namespace CommonWorkFlow
