// Mask settings.
#include "engine/ui/RectMask2D.h"

#include "engine/Instantiate.h"

namespace engine {

// Reads whether a mask's own image shows, with the current value as fallback.
void Mask::Configure(const Settings& s) { showMaskGraphic = ReadBool(s, "showMaskGraphic", showMaskGraphic); }

}  // namespace engine
