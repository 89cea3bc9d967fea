// Base of every scene component: owner access, enabled flag and the lifecycle calls the loop makes.
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class RectTransform;

/// Settings of a component as written in a template or scene file.
using Settings = nlohmann::json;

/// What the world's drawing pass makes of a component: told by one virtual call instead of a
/// chain of casts on every component of every object, every frame.
enum class DrawRole { None, Canvas, MeshFilter, Sprite, Text, Line, Trail, Particles, Mesh };

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return gameObject_; }
    /// The owner's transform (kept here: components ask for it all the time).
    Transform* transform() const { return transform_; }
    RectTransform* rectTransform() const;
    const std::string& name() const;

    virtual DrawRole drawRole() const { return DrawRole::None; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

    /// Runs a routine owned by this component; it stops when the component's object is destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Lifecycle, called by the frame loop.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The base versions note that the type has no such step, so the loop stops calling it.
    virtual void Update() { skipPhases_ |= kSkipUpdate; }
    virtual void FixedUpdate() { skipPhases_ |= kSkipFixedUpdate; }
    virtual void LateUpdate() { skipPhases_ |= kSkipLateUpdate; }
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}
    /// An animation clip of this object reached an event naming `function` (like the engine's messages).
    virtual void OnAnimationEvent(const std::string& /*function*/) {}

    /// Reads the component's settings from a template; called before Awake.
    virtual void Configure(const Settings& /*settings*/) {}

    /// Name under which the type is registered (templates refer to components by it).
    virtual const char* TypeName() const = 0;

protected:
    /// Tells the frame loop that Update does nothing for now (a stopped animation, a spent particle
    /// system), so it is not called until the component says otherwise. Only for an Update that is
    /// then truly a no-op: the loop skips it exactly where it would have run.
    void SetUpdateResting(bool resting);
    /// The same for FixedUpdate: not called while it rests.
    void SetFixedUpdateResting(bool resting);

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  ///< gameObject_->transform(), which never changes
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  ///< OnEnable ran and OnDisable has not since
    bool destroyed_ = false;
    static constexpr unsigned char kSkipUpdate = 1, kSkipFixedUpdate = 2, kSkipLateUpdate = 4;
    unsigned char skipPhases_ = 0;  ///< per-frame steps this component's type does not have
    bool updateResting_ = false;    ///< Update is a no-op until further notice
    bool fixedResting_ = false;     ///< FixedUpdate is a no-op until further notice
    int phaseSlots_[4] = {-1, -1, -1, -1};  ///< its places in the world's lists of per-frame steps and of starts
};

/// Declares the registered type name of a component class.
#define ENGINE_COMPONENT(TypeNameLiteral)                              \
public:                                                                \
    static constexpr const char* kTypeName = TypeNameLiteral;          \
    const char* TypeName() const override { return kTypeName; }        \
                                                                       \
private:

}  // namespace engine

// GameObject needs the complete Component; it also defines the template lookups above.
#include "engine/GameObject.h"
