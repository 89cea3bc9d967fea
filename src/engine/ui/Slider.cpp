// Slider value and its fill rectangle (anchored from the left to the value).
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/RectTransform.h"

namespace engine {

// Keeps a value within a range and shows it as the width of a fill rectangle. SetValue and Awake
// refresh the fill, while Configure only stores the value. An empty range counts as 0, which
// avoids dividing by zero.
float Slider::normalizedValue() const { return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f; }

void Slider::SetValue(float v) {
    v = std::clamp(v, minValue, maxValue);
    // An unchanged value stops here, so a listener that sets the same value again does not loop.
    if (v == value_) return;
    value_ = v;
    UpdateFill();
    if (onValueChanged) onValueChanged(value_);
}

void Slider::UpdateFill() {
    if (!gameObject()) return;
    Transform* fill = transform()->Find(fillPath);
    if (auto* rt = fill ? dynamic_cast<RectTransform*>(fill) : nullptr) {
        rt->anchorMin = {0.0f, rt->anchorMin.y};
        // Only the x anchors change: value 30 in 20..40 puts the right anchor at 0.5.
        rt->anchorMax = {normalizedValue(), rt->anchorMax.y};
    }
}

void Slider::Configure(const Settings& s) {
    ConfigureSelectable(s);
    minValue = ReadFloat(s, "minValue", minValue);
    maxValue = ReadFloat(s, "maxValue", maxValue);
    fillPath = ReadString(s, "fillPath", fillPath);
    // Read after the limits, because the clamp needs them.
    value_ = std::clamp(ReadFloat(s, "value", value_), minValue, maxValue);
}

void Slider::Awake() { UpdateFill(); }

}  // namespace engine
