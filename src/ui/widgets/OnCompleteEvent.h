// An event without arguments that a scene object carries and others listen to (the tween
// components' "animation done").
#pragma once

#include <functional>
#include <vector>

class OnCompleteEvent {
public:
    void AddListener(std::function<void()> listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    /// Calls the listeners present when it starts, in the order they were added.
    void Invoke() {
        std::vector<std::function<void()>> now = listeners_;
        for (auto& l : now) l();
    }
    std::size_t GetListenerCount() const { return listeners_.size(); }

private:
    std::vector<std::function<void()>> listeners_;
};
