// The world components a pooled node carries; each world actor adds its lookup here as it lands.
#include "engine/GameObject.h"
#include "platform/DataNode.h"
#include "world/PlaneItem.h"
#include "world/StationItem.h"

namespace CommonWorkFlow {

void FillWorldComponents(DataNode& node, engine::GameObject* obj) {
    if (!obj) return;
    node.planeItem = obj->GetComponent<PlaneItem>();
    node.stationItem = obj->GetComponent<StationItem>();
    // The super plane and the monster add theirs when they are in the game.
}

}  // namespace CommonWorkFlow
