// Component basics: owner access, the enabled flag with its callbacks, routines.
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace engine {

// Keeps a component's flags and passes changes on to the World, which also runs its routines. Each
// flag is set before the World is told and before a callback runs, so both see the new state.
Component::~Component() = default;

RectTransform* Component::rectTransform() const { return gameObject_->rectTransform(); }

const std::string& Component::name() const { return gameObject_->name; }

void Component::SetUpdateResting(bool resting) {
    if (updateResting_ == resting) return;
    updateResting_ = resting;
    World::Get().NoteResting(this);
}

void Component::SetFixedUpdateResting(bool resting) {
    if (fixedResting_ == resting) return;
    fixedResting_ = resting;
    World::Get().NoteResting(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    World::Get().NoteLive(this);
    // While the object is inactive only the flag changes; GameObject::RefreshActiveInHierarchy
    // reads it and makes the callbacks once the object becomes active.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return;
    if (value) {
        if (!awoken_) { awoken_ = true; Awake(); }
        if (!enabledCalled_) { enabledCalled_ = true; OnEnable(); }
    } else if (enabledCalled_) {
        // Cleared first, so deactivating the object from inside OnDisable does not call it a
        // second time.
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) { return World::Get().routines().Start(std::move(routine), this); }

void Component::StopCoroutine(const RoutineHandle& handle) { World::Get().routines().Stop(handle); }

void Component::StopAllCoroutines() { World::Get().routines().StopOwnedBy(this); }

}  // namespace engine
