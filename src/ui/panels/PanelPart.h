// Finding a panel's parts by child path when the panel is created. A missing part is logged and left
// empty, so a damaged template still opens and the handlers skip what is not there.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/render/Animation.h"

/// The child at `path` below `root` (`root` itself for ""), or none, logged.
inline engine::GameObject* PanelChild(engine::GameObject& root, const std::string& path) {
    if (path.empty()) return &root;
    if (engine::Transform* child = root.transform()->Find(path)) return child->gameObject();
    engine::Log::Error("panel part " + root.name + "/" + path + " is missing");
    return nullptr;
}

/// The component T on the child at `path` below `root`, or none, logged.
template <class T>
T* PanelPart(engine::GameObject& root, const std::string& path) {
    engine::GameObject* obj = PanelChild(root, path);
    if (!obj) return nullptr;
    T* found = obj->GetComponent<T>();
    if (!found) engine::Log::Error("panel part " + root.name + "/" + path + " has no " + std::string(T::kTypeName));
    return found;
}

inline engine::GameObject* PanelChild(engine::Component& panel, const std::string& path) {
    return PanelChild(*panel.gameObject(), path);
}

template <class T>
T* PanelPart(engine::Component& panel, const std::string& path) {
    return PanelPart<T>(*panel.gameObject(), path);
}

/// Plays a part's animation from its start (a finished clip would otherwise stay at its end).
inline void PlayPartAnimation(engine::Animation* animation) {
    if (!animation) return;
    animation->time = 0.0f;
    animation->Play();
}

/// The animation on a part's own object, or none.
inline engine::Animation* AnimationOf(engine::Component* part) { return part ? part->GetComponent<engine::Animation>() : nullptr; }
