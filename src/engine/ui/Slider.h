// A bar with a value between its minimum and maximum; the fill child shows it.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
    ENGINE_COMPONENT("Slider")
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    std::string fillPath = "Fill Area/Fill";  ///< child whose width follows the value

    float value() const { return value_; }
    void SetValue(float v);
    /// Fraction 0..1 of the bar that is filled.
    float normalizedValue() const;
    std::function<void(float)> onValueChanged;

    void Configure(const Settings& s) override;
    void Awake() override;

private:
    void UpdateFill();
    float value_ = 0.0f;
};

}  // namespace engine
