// An on/off control: a click switches it, its check mark shows the state, and within a toggle
// group switching one on switches the others off.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
    ENGINE_COMPONENT("Toggle")
public:
    std::string graphicPath = "Checkmark";  ///< child shown while on
    ToggleGroup* group = nullptr;           ///< found on the parents at Awake when `useGroup`
    bool useGroup = false;

    /// The value-changed event: listeners get the new state.
    struct ToggleEvent {
        std::vector<std::function<void(bool)>> listeners;
        void AddListener(std::function<void(bool)> f) { listeners.push_back(std::move(f)); }
        void RemoveAllListeners() { listeners.clear(); }
        void Invoke(bool on) const {
            auto copy = listeners;
            for (auto& f : copy) if (f) f(on);
        }
    } onValueChanged;

    bool isOn() const { return isOn_; }
    /// Sets the state; listeners hear of a change unless `notify` is false.
    void SetIsOn(bool on, bool notify = true);
    /// A click as the canvas delivers it: nothing when not interactable.
    void Click();

    void Configure(const Settings& s) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowState();
    bool isOn_ = false;
};

/// Keeps at most one of its toggles on (exactly one unless switching off is allowed).
class ToggleGroup : public Component {
    ENGINE_COMPONENT("ToggleGroup")
public:
    bool allowSwitchOff = false;
    void Configure(const Settings& s) override;

    void Register(Toggle* t);
    void Unregister(Toggle* t);
    /// A member was switched on: the others go off.
    void NotifyOn(Toggle* t);
    /// Whether a member may be switched off by a click.
    bool MaySwitchOff(const Toggle* t) const;

private:
    std::vector<Toggle*> toggles_;
};

}  // namespace engine
