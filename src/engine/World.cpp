// Lifecycle phases over components in creation order, and deferred destruction.
#include "engine/World.h"

#include <algorithm>
#include <exception>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// Component::isActiveAndEnabled from the inline accessors: it is asked of every listed component in
// every phase.
inline bool Live(const Component* c) { return c->enabled() && c->gameObject() && c->gameObject()->activeInHierarchy(); }

struct Walk {
    int& depth;
    explicit Walk(int& d) : depth(d) { ++depth; }
    ~Walk() { --depth; }
};

}  // namespace

template <class F> void World::ForEachLive(unsigned char skipMask, F&& f) {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (!c || (c->skipPhases_ & skipMask) || c->destroyed_ || !Live(c)) continue;
        f(c);
    }
}

unsigned char World::PhaseBit(int phase) {
    static constexpr unsigned char bits[kPhases] = {Component::kSkipFixedUpdate, Component::kSkipUpdate, Component::kSkipLateUpdate};
    return bits[phase];
}

void World::RebuildLists() {
    for (auto& list : phaseLists_) list.clear();
    unstarted_.clear();
    for (Component* c : components_) {
        if (!c) continue;
        for (int k = 0; k < kPhases; ++k)
            if (!(c->skipPhases_ & PhaseBit(k))) phaseLists_[k].push_back(c);
        if (!c->started_) unstarted_.push_back(c);
    }
    for (int k = 0; k <= kPhases; ++k) IndexList(k);
    listsStale_ = false;
}

unsigned char World::PassOf(const Component* c, int phase) {
    unsigned char pass = c->destroyed_ || !Live(c) ? kNotLive : 0;
    if (phase == 1 && c->updateResting_ && c->started_) pass |= kResting;
    if (phase == 0 && c->fixedResting_) pass |= kResting;
    return pass;
}

void World::IndexList(int phase) {
    const auto& list = ListOf(phase);
    pass_[phase].resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i]->phaseSlots_[phase] = static_cast<int>(i);
        pass_[phase][i] = PassOf(list[i], phase);
    }
}

// The lists may be due for a rebuild; their places are still good until then.
void World::RefreshPass(const Component* c, int phase) {
    const auto& list = ListOf(phase);
    const int slot = c->phaseSlots_[phase];
    if (slot >= 0 && static_cast<std::size_t>(slot) < list.size() && list[static_cast<std::size_t>(slot)] == c)
        pass_[phase][static_cast<std::size_t>(slot)] = PassOf(c, phase);
}

void World::NoteResting(const Component* c) {
    RefreshPass(c, 0);
    RefreshPass(c, 1);
}

void World::NoteLive(const Component* c) {
    for (int k = 0; k <= kPhases; ++k) RefreshPass(c, k);
}

namespace {

// The first member at or after `i` whose pass mark is clear, or `n`: most are passed by, sixteen at a time.
std::size_t NextToRun(const unsigned char* pass, std::size_t i, std::size_t n) {
#if defined(__SSE2__)
    const __m128i clear = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i marks = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pass + i));
        if (const int hit = _mm_movemask_epi8(_mm_cmpeq_epi8(marks, clear))) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(hit)));
    }
#endif
    while (i < n && pass[i]) ++i;
    return i;
}

}  // namespace

template <class F> void World::ForEachInPhase(int phase, const char* step, F&& f) {
    const unsigned char bit = PhaseBit(phase);
    if (walking_ > 0) {
        ForEachLive(bit, [&](Component* c) { Guarded(c, step, [&] { f(c); }); });  // a phase run from inside another: the plain walk
        return;
    }
    if (listsStale_) RebuildLists();
    bool noStep = false;  // some listed component has no step for this phase
    {
        Walk walk(walking_);
        // Components made during the walk wait for the next phase, as with the plain walk.
        const std::vector<Component*>& list = phaseLists_[phase];
        const std::size_t count = list.size();
        const unsigned char* pass = pass_[phase].data();
        // One guard around the walk rather than one around each step: a step that fails is logged
        // and the walk goes on after it.
        std::size_t i = NextToRun(pass, 0, count);
        while (i < count) {
            try {
                for (; i < count; i = NextToRun(pass, i + 1, count)) {
                    // A resting Update does nothing, nor does a component not live: told before it is read.
                    Component* c = list[i];
                    if (c->skipPhases_ & bit) {
                        noStep = true;
                        continue;
                    }
                    // The mark follows the object's state, so the object is not read again (reading
                    // it was a cache miss for most members): only the component's own state is.
                    if (c->destroyed_ || !c->enabled()) continue;
                    f(c);
                    noStep = noStep || (c->skipPhases_ & bit);
                }
            } catch (const std::exception& e) {
                Component* c = list[i];
                Log::Error(std::string(c->TypeName()) + "." + step + " failed: " + e.what());
                noStep = noStep || (c->skipPhases_ & bit);
                i = NextToRun(pass, i + 1, count);
            }
        }
    }
    if (noStep) {
        auto& list = phaseLists_[phase];
        list.erase(std::remove_if(list.begin(), list.end(), [bit](const Component* c) { return (c->skipPhases_ & bit) != 0; }),
                   list.end());
        IndexList(phase);
    }
}

void World::RunStarts() {
    bool started = false;
    auto start = [this, &started](Component* c) {
        if (!c || c->destroyed_ || c->started_ || !c->awoken_ || !Live(c)) return;
        c->started_ = true;
        started = true;
        NoteResting(c);
        Guarded(c, "Start", [&] { c->Start(); });
    };
    if (walking_ > 0) {
        for (std::size_t i = 0; i < components_.size(); ++i) start(components_[i]);
        return;
    }
    if (listsStale_) RebuildLists();
    // Components created by a Start are started in the same sweep: they come after every listed one.
    const std::size_t known = components_.size();
    {
        Walk walk(walking_);
        // Most of those waiting are inactive (pooled objects, closed panels): passed by unread.
        const unsigned char* pass = pass_[kPhases].data();
        const std::size_t waiting = unstarted_.size();
        for (std::size_t i = NextToRun(pass, 0, waiting); i < waiting; i = NextToRun(pass, i + 1, waiting)) start(unstarted_[i]);
    }
    for (std::size_t i = known; i < components_.size(); ++i) start(components_[i]);
    if (!started) return;
    // Started ones leave the list; the order of the rest stays.
    unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(), [](const Component* c) { return c->started_; }),
                     unstarted_.end());
    IndexList(kPhases);
}

void World::RunFixedUpdate() {
    ForEachInPhase(0, "FixedUpdate", [](Component* c) {
        if (c->started_ && !c->fixedResting_) c->FixedUpdate();
    });
}

void World::RunUpdate() {
    // A component gets its skip bit only after its first Update, so it has been started by then.
    ForEachInPhase(1, "Update", [this](Component* c) {
        if (c->updateResting_ && c->started_) return;
        if (!c->started_) {
            c->started_ = true;
            NoteResting(c);
            Guarded(c, "Start", [&] { c->Start(); });
        }
        c->Update();
    });
    routines_.Tick(Time::time(), Time::unscaledTime());
}

void World::RunLateUpdate() {
    ForEachInPhase(2, "LateUpdate", [](Component* c) {
        if (c->started_) c->LateUpdate();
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
        NoteLive(c.get());
    }
    pendingDestroy_.push_back(obj);
    for (auto& listener : destroyListeners_) listener(obj);
}

void World::FlushDestroyed() {
    if (pendingDestroy_.empty()) return;
    listsStale_ = true;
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
    listsStale_ = true;
    roots_.clear();
    activeSceneId_ = 0;
}

}  // namespace engine
