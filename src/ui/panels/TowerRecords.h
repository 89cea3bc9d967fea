// Lookups the tower view and the plane panel share: a tower's record in a city and how often each
// plane type was bought there, read safely (a short or missing list counts as nothing bought), and
// a child's component of a panel template, logged when the template lacks it.
#pragma once

#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "state/GameCityData.h"
#include "state/GameDataUtils.h"

struct TowerRecords {
    /// Tower `tower` of `city`, or none.
    static StationData* Tower(const GameCityData* city, int tower) {
        if (!city || !city->StationInfoList || tower < 0 || tower >= static_cast<int>(city->StationInfoList->size())) return nullptr;
        return &(*city->StationInfoList)[static_cast<std::size_t>(tower)];
    }
    /// Tower `tower` of the city on screen, or none.
    static StationData* CurrentTower(int tower) { return Tower(&GameDataUtils::_currentGameCityData, tower); }

    /// Planes of `type` bought at a tower (0 to 3).
    static int Bought(const StationData* tower, int type) {
        if (!tower || !tower->contentPlaneLevel || type < 0 || type >= static_cast<int>(tower->contentPlaneLevel->size())) return 0;
        return (*tower->contentPlaneLevel)[static_cast<std::size_t>(type)];
    }

    /// The component of the child at `path` below `root`; none, with a logged line naming `owner`,
    /// when the child is missing.
    template <class T> static T* ChildComponent(engine::Transform* root, std::string_view path, std::string_view owner) {
        engine::Transform* t = root->Find(std::string(path));
        if (!t) {
            engine::Log::Error(std::string(owner) + " " + root->gameObject()->name + ": no child " + std::string(path));
            return nullptr;
        }
        return t->gameObject()->GetComponent<T>();
    }
};
