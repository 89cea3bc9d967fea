// Owns every scene object and runs the lifecycle phases of a frame over their components.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Component;
class GameObject;

class World {
public:
    static World& Get();

    GameObject* NewObject(std::string name, bool rect);
    void RegisterComponent(Component* c) {
        components_.push_back(c);
        listsStale_ = true;
    }
    void MarkDestroyed(GameObject* obj);
    /// A component's Update or FixedUpdate started or stopped resting (or it was started): the walks
    /// keep that beside their lists.
    void NoteResting(const Component* c);
    /// A component was enabled or disabled, its object activated or deactivated, or it was destroyed.
    void NoteLive(const Component* c);
    /// Told of every object marked destroyed (after its components' OnDestroy), and told with none
    /// when the whole world is cleared, so services that keep object pointers (tweens) drop them.
    void AddDestroyListener(std::function<void(GameObject*)> listener) { destroyListeners_.push_back(std::move(listener)); }

    // Phases of one frame, in the order the loop calls them.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    /// Frees the objects destroyed during the frame.
    void FlushDestroyed();

    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

    RoutineRunner& routines() { return routines_; }

    // Root objects in sibling order.
    const std::vector<GameObject*>& roots() const { return roots_; }
    void AddRoot(GameObject* obj);
    void RemoveRoot(GameObject* obj);
    void SetRootIndex(GameObject* obj, int index);
    int RootIndex(const GameObject* obj) const;

    int activeSceneId() const { return activeSceneId_; }
    void SetActiveSceneId(int id) { activeSceneId_ = id; }
    /// Destroys every root of the scene that is not kept across scene loads.
    void DestroySceneObjects(int sceneId);

    std::size_t ObjectCount() const { return objects_.size(); }
    /// Destroys everything at once (process end, tests).
    void Clear();

private:
    /// Live, active and enabled components in creation order, except those whose skip bits meet the mask.
    template <class F> void ForEachLive(unsigned char skipMask, F&& f);
    /// The same for one per-frame phase, from its list; a step that throws is logged under `step`.
    template <class F> void ForEachInPhase(int phase, const char* step, F&& f);
    void RebuildLists();
    static unsigned char PhaseBit(int phase);

    // Most components have no per-frame step: each phase walks a list of the components that have
    // one, and the start sweep a list of those not started yet. The lists keep creation order and are
    // rebuilt when components come or go; members found to have no step, or started, leave them.
    static constexpr int kPhases = 3;  ///< fixed update, update, late update
    std::vector<Component*> phaseLists_[kPhases];
    // Beside each phase list, why the walk may pass a member by without reading it: most members do
    // nothing in most frames (spent particle systems, stopped animations, pooled objects and closed
    // panels), and reading each, with its object, was most of a walk.
    static constexpr unsigned char kResting = 1;  ///< started, and its Update rests; or its FixedUpdate rests
    static constexpr unsigned char kNotLive = 2;  ///< disabled, inactive in the hierarchy, or destroyed
    std::vector<unsigned char> pass_[kPhases + 1];  ///< the last beside unstarted_ (kNotLive only)
    /// Numbers a phase list's members (or unstarted_'s, for kPhases) and fills its pass_ after the
    /// list changed.
    void IndexList(int phase);
    const std::vector<Component*>& ListOf(int phase) const { return phase < kPhases ? phaseLists_[phase] : unstarted_; }
    static unsigned char PassOf(const Component* c, int phase);
    /// Works a member's mark out again where it stands in that list.
    void RefreshPass(const Component* c, int phase);
    std::vector<Component*> unstarted_;  ///< components not started when last swept
    bool listsStale_ = true;
    int walking_ = 0;                   ///< walks in progress (a list is not rebuilt under a walk)
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  ///< creation order; destroyed ones are nulled until the flush
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<std::function<void(GameObject*)>> destroyListeners_;
    RoutineRunner routines_;
    int activeSceneId_ = 0;
};

}  // namespace engine
