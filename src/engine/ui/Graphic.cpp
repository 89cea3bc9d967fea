// Graphic settings.
#include "engine/ui/Graphic.h"

#include "engine/Instantiate.h"

namespace engine {

// Reads the settings shared by canvas graphics, with the current values as fallbacks for colour
// and raycastTarget.
void Graphic::ConfigureGraphic(const Settings& s) {
    color = ReadColor(s, "color", color);
    raycastTarget = ReadBool(s, "raycastTarget", raycastTarget);
    // Each grey graphic gets its own material; without the flag the present one stays.
    if (ReadBool(s, "grey", false)) material = std::make_shared<Material>(Material{"Sprites/ImageGrey", Color::White(), true, false});
}

}  // namespace engine
