// The idle objects of one pool type and where they park.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/Math.h"

namespace CommonWorkFlow {

template <class T>
struct DispatchQueue {
    std::shared_ptr<std::deque<T>> _tempOverallEntitys = std::make_shared<std::deque<T>>();  ///< idle, first in first out
    std::shared_ptr<std::vector<T>> _currentEntitysInWorld;  ///< never used by the game
    std::shared_ptr<std::vector<T>> _tempRemoveAble;         ///< never used by the game
    engine::Vector3 _vecPos{};                               ///< parking position of the type
};

}  // namespace CommonWorkFlow
