// The timed boosts of the map root (Double, Speed, Special) and the boost offer. Until they are in
// the game every boost reads as not running (its multiplier stays 1).
#include "engine/Log.h"
#include "world/MapRoot.h"

namespace {
void Waiting(const char* what) { engine::Log::Debug(std::string("waiting for its subsystem: ") + what); }
}  // namespace

void MapRoot::AddBuff(const std::string& BuffName) { Waiting(("the timed boosts: AddBuff " + BuffName).c_str()); }
void MapRoot::ReduceBuffTime() { Waiting("the timed boosts: ReduceBuffTime"); }
void MapRoot::LoopDoubleBuffTime() { Waiting("the timed boosts: LoopDoubleBuffTime"); }
void MapRoot::LoopSpeedBuffTime() { Waiting("the timed boosts: LoopSpeedBuffTime"); }
void MapRoot::LoopSpecialBuffTime() { Waiting("the timed boosts: LoopSpecialBuffTime"); }
void MapRoot::LoopSpeedBuffAppearTime() { Waiting("the timed boosts: LoopSpeedBuffAppearTime"); }
void MapRoot::ClearLoopSpeedBuffExitTime() { Waiting("the timed boosts: ClearLoopSpeedBuffExitTime"); }
