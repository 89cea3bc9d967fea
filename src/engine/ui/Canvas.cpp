// Canvas set-up: the root rectangle takes the reference size.
#include "engine/ui/Canvas.h"

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/RectTransform.h"

namespace engine {

void Canvas::Configure(const Settings& s) {
    referenceResolution = ReadVector2(s, "referenceResolution", referenceResolution);
    sortingOrder = ReadInt(s, "sortingOrder", sortingOrder);
}

void Canvas::Awake() {
    if (auto* rt = rectTransform()) rt->SetRootSize(referenceResolution);
}

}  // namespace engine
