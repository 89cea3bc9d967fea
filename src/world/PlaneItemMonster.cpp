// The plane's side of the monster fight: the attack and the flight back to the line.
#include "engine/Log.h"
#include "world/PlaneItem.h"

void PlaneItem::MonsterAttackStep() {
    static bool told = false;
    if (!told) {
        told = true;
        engine::Log::Debug("waiting for its subsystem: the monster attack (planes in attack or back stand still)");
    }
}
