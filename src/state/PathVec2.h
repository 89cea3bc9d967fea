// One flight line of a city: its sampled points in flight order and where it touches the towers.
#pragma once

#include "engine/Math.h"
#include "state/SharedList.h"

#include <cstdint>
#include <string>
#include <utility>

struct PathVec2 {
    SharedList<engine::Vector2> path;       ///< evenly spaced points in flight order; null until loaded
    std::string CurrentCity;                ///< city name
    std::string AirlineIndex;               ///< the line's key
    SharedList<std::int32_t> stationList;   ///< indices into `path` at which the line passes a tower

    PathVec2() = default;
    PathVec2(SharedList<engine::Vector2> path_, std::string currentCity, std::string airlineIndex,
             SharedList<std::int32_t> stationList_)
        : path(std::move(path_)),
          CurrentCity(std::move(currentCity)),
          AirlineIndex(std::move(airlineIndex)),
          stationList(std::move(stationList_)) {}
};
