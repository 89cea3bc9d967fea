// A pressable canvas control; its click listeners run on release over it.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
    ENGINE_COMPONENT("Button")
public:
    /// The click event: listeners in the order they were added.
    struct ClickEvent {
        std::vector<std::function<void()>> listeners;
        void AddListener(std::function<void()> f) { listeners.push_back(std::move(f)); }
        void RemoveAllListeners() { listeners.clear(); }
        void Invoke() const {
            auto copy = listeners;
            for (auto& f : copy) if (f) f();
        }
    } onClick;

    /// A click as the canvas delivers it: nothing when not interactable.
    void Click();
    void Configure(const Settings& s) override { ConfigureSelectable(s); }
};

}  // namespace engine
