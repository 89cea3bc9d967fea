// Lifecycle phases over components in creation order, and deferred destruction.
#include "engine/World.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {

// A failing component must not take the whole frame down with it.
template <class F> void Guarded(Component* c, const char* phase, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(c->TypeName()) + "." + phase + " failed: " + e.what());
    }
}

}  // namespace

World& World::Get() {
    static World world;
    return world;
}

GameObject* World::NewObject(std::string name, bool rect) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), rect)));
    return objects_.back().get();
}

template <class F> void World::ForEachLive(unsigned char skipMask, F&& f) {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (!c || (c->skipPhases_ & skipMask) || c->destroyed_ || !c->isActiveAndEnabled()) continue;
        f(c);
    }
}

void World::RunStarts() {
    // Components created by a Start are started in the same sweep.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c || c->destroyed_ || c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        Guarded(c, "Start", [&] { c->Start(); });
    }
}

void World::RunFixedUpdate() {
    ForEachLive(Component::kSkipFixedUpdate, [](Component* c) {
        if (c->started_) Guarded(c, "FixedUpdate", [&] { c->FixedUpdate(); });
    });
}

void World::RunUpdate() {
    // A component gets its skip bit only after its first Update, so it has been started by then.
    ForEachLive(Component::kSkipUpdate, [](Component* c) {
        if (!c->started_) {
            c->started_ = true;
            Guarded(c, "Start", [&] { c->Start(); });
        }
        Guarded(c, "Update", [&] { c->Update(); });
    });
    routines_.Tick(Time::time(), Time::unscaledTime());
}

void World::RunLateUpdate() {
    ForEachLive(Component::kSkipLateUpdate, [](Component* c) {
        if (c->started_) Guarded(c, "LateUpdate", [&] { c->LateUpdate(); });
    });
}

void World::BroadcastPause(bool paused) {
    ForEachLive(0, [&](Component* c) { Guarded(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); }); });
}

void World::BroadcastFocus(bool focused) {
    ForEachLive(0, [&](Component* c) { Guarded(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); }); });
}

void World::BroadcastQuit() {
    ForEachLive(0, [](Component* c) { Guarded(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); }); });
}

void World::MarkDestroyed(GameObject* obj) {
    if (!obj || obj->destroyed_) return;
    obj->destroyed_ = true;
    for (Transform* child : obj->transform()->children()) MarkDestroyed(child->gameObject());
    for (auto& c : obj->components_) {
        if (c->destroyed_) continue;
        routines_.StopOwnedBy(c.get());
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            Guarded(c.get(), "OnDisable", [&] { c->OnDisable(); });
        }
        if (c->awoken_) Guarded(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
        c->destroyed_ = true;
    }
    pendingDestroy_.push_back(obj);
    for (auto& listener : destroyListeners_) listener(obj);
}

void World::FlushDestroyed() {
    if (pendingDestroy_.empty()) return;
    std::vector<GameObject*> doomed;
    doomed.swap(pendingDestroy_);
    for (GameObject* obj : doomed) {
        for (auto& c : obj->components_) {
            auto it = std::find(components_.begin(), components_.end(), c.get());
            if (it != components_.end()) *it = nullptr;
        }
        obj->transform()->DetachFromParent();
        RemoveRoot(obj);
    }
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    // Children go before their parents so no object outlives the memory of its parent's list.
    auto isDoomed = [&](const std::unique_ptr<GameObject>& o) { return o->destroyed_; };
    for (auto& o : objects_)
        if (o->destroyed_) o->transform()->children_.clear();
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), isDoomed), objects_.end());
}

void World::AddRoot(GameObject* obj) {
    if (std::find(roots_.begin(), roots_.end(), obj) == roots_.end()) roots_.push_back(obj);
}

void World::RemoveRoot(GameObject* obj) { roots_.erase(std::remove(roots_.begin(), roots_.end(), obj), roots_.end()); }

void World::SetRootIndex(GameObject* obj, int index) {
    RemoveRoot(obj);
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, obj);
}

int World::RootIndex(const GameObject* obj) const {
    auto it = std::find(roots_.begin(), roots_.end(), obj);
    return it == roots_.end() ? 0 : static_cast<int>(it - roots_.begin());
}

void World::DestroySceneObjects(int sceneId) {
    std::vector<GameObject*> list = roots_;
    for (GameObject* r : list)
        if (r->sceneId_ == sceneId && !r->keepAcrossScenes_) MarkDestroyed(r);
}

void World::Clear() {
    std::vector<GameObject*> list = roots_;
    for (GameObject* r : list) MarkDestroyed(r);
    for (auto& o : objects_) MarkDestroyed(o.get());
    for (auto& listener : destroyListeners_) listener(nullptr);
    FlushDestroyed();
    routines_.Clear();
    objects_.clear();
    components_.clear();
    roots_.clear();
    activeSceneId_ = 0;
}

}  // namespace engine
