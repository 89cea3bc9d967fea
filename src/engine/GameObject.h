// A scene object: name, active flags, a transform, ordered children and components found by type.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class Component;
class RectTransform;

class GameObject {
public:
    /// Creates an object in the world; with a parent it becomes its last child, otherwise a root of
    /// the active scene. `rect` gives it a RectTransform (canvas elements).
    static GameObject* Create(std::string name, Transform* parent = nullptr, bool rect = false);
    /// Destroys the object and its children at the end of the frame.
    static void Destroy(GameObject* obj);
    /// First active object of that name in any scene; a path "a/b" starts at a root named "a".
    static GameObject* Find(std::string_view nameOrPath);
    /// First active root of that name: Find for an object known to be made a root (an overlay canvas),
    /// without walking every object below the roots when there is none.
    static GameObject* FindRoot(std::string_view name);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;

    Transform* transform() const { return transform_.get(); }
    RectTransform* rectTransform() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), true);
        return raw;
    }
    /// Adds a component without running Awake/OnEnable yet (template building runs them afterwards).
    Component* AttachDeferred(std::unique_ptr<Component> c) { return Attach(std::move(c), false); }

    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDestroyed(c.get())) return t;
        return nullptr;
    }
    /// Calls `f` with each live component of type T, in order, without making a list.
    template <class T, class F> void ForEachComponent(F&& f) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDestroyed(c.get())) f(t);
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDestroyed(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->transform_->parent() ? g->transform_->parent()->gameObject() : nullptr)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// A summary of the kinds of component the object has, worked out by `compute` and kept until a
    /// component is added (components only ever join an object). The canvas walks ask it of every
    /// element every frame instead of searching the components each time.
    std::uint32_t ComponentKinds(std::uint32_t (*compute)(const GameObject&)) const {
        if (kindsFor_ != components_.size()) {
            kinds_ = compute(*this);
            kindsFor_ = components_.size();
        }
        return kinds_;
    }

    /// Keeps the object (a root) when the scene changes.
    void DontDestroyOnLoad() { keepAcrossScenes_ = true; }
    bool keptAcrossScenes() const { return keepAcrossScenes_; }
    int sceneId() const { return sceneId_; }
    bool destroyed() const { return destroyed_; }

    // Frame-loop plumbing.
    void OnParentChanged(bool wasActive);
    void SetRootSiblingIndex(int index);
    int RootSiblingIndex() const;
    /// Runs Awake and OnEnable for everything not yet awoken below this object (template building).
    void AwakeTree();

private:
    friend class World;
    GameObject(std::string n, bool rect);
    Component* Attach(std::unique_ptr<Component> c, bool runLifecycle);
    static bool IsDestroyed(const Component* c);
    void RefreshActiveInHierarchy();
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::uint32_t kinds_ = 0;                             ///< see ComponentKinds
    mutable std::size_t kindsFor_ = static_cast<std::size_t>(-1);  ///< component count kinds_ was worked out for
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keepAcrossScenes_ = false;
    bool destroyed_ = false;
    int sceneId_ = 0;
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
