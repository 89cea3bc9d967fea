// Small pieces the world's actors share: the game object's scheduler, a component of a child found
// by path, one tower's list of line names, and how far a route line is drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "state/SharedList.h"

namespace worldhelpers {

/// The game object's scheduler, or none before the game object exists.
inline LogicScheduler* Scheduler() { return GameController::_instance ? &GameController::_instance->mLogicScheduler : nullptr; }

/// The component of the child at `path` ("a/b"), or none when the child or the component is missing.
template <class T> T* ChildComponent(engine::Transform* root, std::string_view path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

/// Tower `tower`'s list of a per-tower list of line names, or none.
inline SharedList<std::string> TowerList(const SharedList<SharedList<std::string>>& lists, int tower) {
    if (!lists || tower < 0 || tower >= static_cast<int>(lists->size())) return nullptr;
    return (*lists)[static_cast<std::size_t>(tower)];
}

/// Whether a route line draws point `index` of its line: a line with two stations or more is drawn
/// whole, one with a single station only up to it, one without any not at all (and that is logged).
inline bool RouteLineDraws(const SharedList<std::int32_t>& stationList, int index) {
    const std::size_t stations = stationList ? stationList->size() : 0;
    if (stations >= 2) return true;
    if (stations == 0) {
        engine::Log::Error("不存在站点信息");
        return false;
    }
    return (*stationList)[0] >= index;
}

}  // namespace worldhelpers
