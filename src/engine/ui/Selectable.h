// Base of controls the pointer presses: interactable flag, pressed and disabled looks.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Selectable : public Component {
public:
    bool interactable = true;
    Color normalColor = Color::White();
    Color pressedColor{0.8f, 0.8f, 0.8f, 1.0f};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.8f};
    bool pressed = false;  ///< the pointer went down on it and is still down

    /// Colour the control's image gets in its current state.
    Color CurrentTint() const { return !interactable ? disabledColor : pressed ? pressedColor : normalColor; }
    void ConfigureSelectable(const Settings& s);
};

}  // namespace engine
