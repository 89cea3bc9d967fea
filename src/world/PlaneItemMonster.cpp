// The plane's side of the monster fight: the attack and the flight back to the line.
#include "engine/Log.h"
#include "world/PlaneItem.h"

void PlaneItem::MonsterAttackStep() {
    // Until the monster fight is in the game there is nothing to attack: a plane sent to attack
    // takes up its line again at once, so no plane is ever left standing.
    static bool told = false;
    if (!told) {
        told = true;
        engine::Log::Warning("waiting for its subsystem: the monster attack (planes sent to attack keep flying their lines)");
    }
    planeFlyState = PlaneFlyState::normal;
    hitPoint = {};
}
