// The super-plane and monster events of the map root. Until they are in the game neither appears.
#include "engine/Log.h"
#include "world/MapRoot.h"

namespace {
void Waiting(const char* what) { engine::Log::Debug(std::string("waiting for its subsystem: ") + what); }
}  // namespace

void MapRoot::LoopSuperPlaneBuffAppearTime() { Waiting("the bonus events: LoopSuperPlaneBuffAppearTime"); }
void MapRoot::ClearSuperPlaneItem() { Waiting("the bonus events: ClearSuperPlaneItem"); }
void MapRoot::LoopMonsterItemAppearTime() { Waiting("the bonus events: LoopMonsterItemAppearTime"); }
void MapRoot::ClearMonsterItem(bool /*isKill*/) { Waiting("the bonus events: ClearMonsterItem"); }
