// Toggle state, its check mark, and the one-on rule of a toggle group.
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"

namespace engine {

// Keeps a toggle's state, its mark and its group in step. Click checks whether a switch is
// allowed, then SetIsOn stores the state, shows the mark, lets the group switch the others off and
// calls the listeners last. Awake joins the group and OnDestroy leaves it, because the group holds
// plain pointers.
void Toggle::Configure(const Settings& s) {
    ConfigureSelectable(s);
    isOn_ = ReadBool(s, "isOn", isOn_);
    graphicPath = ReadString(s, "graphic", graphicPath);
    useGroup = ReadBool(s, "useGroup", useGroup);
}

void Toggle::Awake() {
    // A group assigned beforehand wins; otherwise the nearest one above is taken.
    if (useGroup && !group)
        for (Transform* t = transform()->parent(); t && !group; t = t->parent()) group = t->gameObject()->GetComponent<ToggleGroup>();
    if (group) group->Register(this);
    ShowState();
}

void Toggle::OnDestroy() {
    if (group) group->Unregister(this);
}

void Toggle::ShowState() {
    if (!gameObject()) return;
    if (Transform* mark = transform()->Find(graphicPath)) mark->gameObject()->SetActive(isOn_);
}

void Toggle::SetIsOn(bool on, bool notify) {
    // Setting the same state again reaches neither group nor listeners.
    if (on == isOn_) return;
    isOn_ = on;
    ShowState();
    if (on && group) group->NotifyOn(this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    // Only clicks ask this; SetIsOn(false) from code or the group is not held back.
    if (isOn_ && group && !group->MaySwitchOff(this)) return;
    SetIsOn(!isOn_);
}

void ToggleGroup::Configure(const Settings& s) { allowSwitchOff = ReadBool(s, "allowSwitchOff", allowSwitchOff); }

void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) { toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), t), toggles_.end()); }

void ToggleGroup::NotifyOn(Toggle* on) {
    // Walks a copy, since listeners run inside SetIsOn and may change the list.
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        if (t != on) t->SetIsOn(false);
}

bool ToggleGroup::MaySwitchOff(const Toggle*) const { return allowSwitchOff; }

}  // namespace engine
