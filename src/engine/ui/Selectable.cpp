// Selectable settings.
#include "engine/ui/Selectable.h"

#include "engine/Instantiate.h"

namespace engine {

// Reads the interactable flag and the three colours CurrentTint chooses from, with the current
// values as fallbacks.
void Selectable::ConfigureSelectable(const Settings& s) {
    interactable = ReadBool(s, "interactable", interactable);
    normalColor = ReadColor(s, "normalColor", normalColor);
    pressedColor = ReadColor(s, "pressedColor", pressedColor);
    disabledColor = ReadColor(s, "disabledColor", disabledColor);
}

}  // namespace engine
