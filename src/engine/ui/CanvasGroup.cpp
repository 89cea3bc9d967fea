// Canvas group settings.
#include "engine/ui/CanvasGroup.h"

#include "engine/Instantiate.h"

namespace engine {

// Loads the group's alpha and input switches, passing each current value to the reader as the
// fallback.
void CanvasGroup::Configure(const Settings& s) {
    alpha = ReadFloat(s, "alpha", alpha);
    interactable = ReadBool(s, "interactable", interactable);
    blocksRaycasts = ReadBool(s, "blocksRaycasts", blocksRaycasts);
}

}  // namespace engine
