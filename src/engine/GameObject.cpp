// Scene objects: creation, activation with its lifecycle calls, lookup by name and path.
#include "engine/GameObject.h"

#include <exception>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace engine {
namespace {

// Keeps the object tree's active state and makes the Awake, OnEnable and OnDisable calls that
// follow from it. Attach serves a single added component, AwakeTree a tree whose components have
// not awoken yet, and RefreshActiveInHierarchy a change of activity or parent. They share awoken_
// and enabledCalled_, set before the callback, so that Awake is not repeated and OnDisable answers
// an earlier OnEnable. A std::exception from a callback is logged with the component's type, and
// the walk goes on.
void CallAwake(Component* c) {
    try {
        c->Awake();
    } catch (const std::exception& e) {
        Log::Error(std::string(c->TypeName()) + ".Awake failed: " + e.what());
    }
}

void CallEnable(Component* c, bool enable) {
    try {
        if (enable) c->OnEnable(); else c->OnDisable();
    } catch (const std::exception& e) {
        Log::Error(std::string(c->TypeName()) + (enable ? ".OnEnable" : ".OnDisable") + " failed: " + e.what());
    }
}

}  // namespace

GameObject::GameObject(std::string n, bool rect) : name(std::move(n)) {
    if (rect) transform_ = std::make_unique<RectTransform>(this);
    else transform_ = std::make_unique<Transform>(this);
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent, bool rect) {
    World& w = World::Get();
    GameObject* obj = w.NewObject(std::move(name), rect);
    obj->sceneId_ = w.activeSceneId();
    if (parent) {
        obj->transform_->parent_ = parent;
        parent->children_.push_back(obj->transform_.get());
        obj->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
        // Replaces the active scene set above: a child belongs to its parent's scene.
        obj->sceneId_ = parent->gameObject()->sceneId_;
        if (rect) {
            // A canvas element starts at its parent's anchor point.
            obj->transform_->SetLocalPosition({0, 0, 0});
        }
    } else {
        w.AddRoot(obj);
    }
    return obj;
}

void GameObject::Destroy(GameObject* obj) { World::Get().MarkDestroyed(obj); }

GameObject* GameObject::Find(std::string_view nameOrPath) {
    // "UI/Panel/Button" splits into the root name "UI" and the path "Panel/Button", which the
    // root's transform resolves; without a slash the whole text is a bare name.
    std::size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    for (GameObject* root : World::Get().roots()) {
        if (root->destroyed_ || !root->activeInHierarchy_) continue;
        if (slash == std::string_view::npos) {
            // A bare name matches any active object in the hierarchy.
            std::vector<Transform*> stack{root->transform()};
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                GameObject* g = t->gameObject();
                // An inactive or destroyed object hides its whole subtree, since its children are
                // not pushed.
                if (g->destroyed_ || !g->activeInHierarchy_) continue;
                if (g->name == nameOrPath) return g;
                // Pushed in reverse so that the first child is popped first: the search goes depth
                // first in sibling order.
                for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
            }
        } else if (root->name == first) {
            // When this root lacks the path, the loop goes on, as another root may have the same
            // name.
            if (Transform* t = root->transform()->Find(rest); t && t->gameObject()->activeInHierarchy_) return t->gameObject();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindRoot(std::string_view name) {
    for (GameObject* root : World::Get().roots())
        if (!root->destroyed_ && root->activeInHierarchy_ && root->name == name) return root;
    return nullptr;
}

RectTransform* GameObject::rectTransform() const {
    // Asked for every canvas element in every walk of the canvas: the transform says what it is.
    return transform_->isRect() ? static_cast<RectTransform*>(transform_.get()) : nullptr;
}

bool GameObject::IsDestroyed(const Component* c) { return c->destroyed_; }

Component* GameObject::Attach(std::unique_ptr<Component> c, bool runLifecycle) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->transform_ = transform();
    components_.push_back(std::move(c));
    World::Get().RegisterComponent(raw);
    // On an inactive object nothing runs now; RefreshActiveInHierarchy awakens the component once
    // the object becomes active.
    if (runLifecycle && activeInHierarchy_) {
        raw->awoken_ = true;
        CallAwake(raw);
        // Read again, because Awake may have disabled or destroyed the component.
        if (raw->enabled_ && !raw->destroyed_) {
            raw->enabledCalled_ = true;
            CallEnable(raw, true);
        }
    }
    return raw;
}

void GameObject::AwakeTree() {
    if (!activeInHierarchy_ || destroyed_) return;
    // By index, since an Awake that attaches a component may reallocate the vector; the added one
    // is then reached too.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->awoken_) {
            c->awoken_ = true;
            CallAwake(c);
        }
    }
    // A second pass, so this object's components have had their Awake before this loop enables the
    // first of them.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_ && activeInHierarchy_) {
            c->enabledCalled_ = true;
            CallEnable(c, true);
        }
    }
    // A copy, because callbacks in the children may add or move siblings while this loop runs.
    std::vector<Transform*> kids = transform_->children();
    for (Transform* child : kids) child->gameObject()->AwakeTree();
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    Transform* p = transform_->parent();
    // Under an inactive parent this is false even with activeSelf_ true, which is kept for when
    // the parent becomes active.
    bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    // Unchanged here means unchanged below, so the walk stops at a child that is itself switched
    // off.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (const auto& c : components_) World::Get().NoteLive(c.get());
    if (now) {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroyed_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                CallAwake(c);
            }
            if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) {
                c->enabledCalled_ = true;
                CallEnable(c, true);
            }
        }
    } else {
        for (auto& c : components_) {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                CallEnable(c.get(), false);
            }
        }
    }
    std::vector<Transform*> kids = transform_->children();
    for (Transform* child : kids) child->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged(bool /*wasActive*/) {
    World& w = World::Get();
    // The transform must already have its new parent here. The root list is settled before the
    // refresh, whose callbacks may search it.
    if (transform_->parent()) w.RemoveRoot(this);
    else w.AddRoot(this);
    RefreshActiveInHierarchy();
}

void GameObject::SetRootSiblingIndex(int index) { World::Get().SetRootIndex(this, index); }

int GameObject::RootSiblingIndex() const { return World::Get().RootIndex(this); }

}  // namespace engine
