// Sorting layer names.
#include "engine/render/Renderer.h"

#include "engine/Instantiate.h"

namespace engine {

// Converts sorting layers to and from their setting names and applies sorting settings to a
// renderer; names match exactly, case included.
SortingLayer SortingLayerFromName(const std::string& name) {
    if (name == "Platform") return SortingLayer::Platform;
    if (name == "Plane") return SortingLayer::Plane;
    if (name == "UI") return SortingLayer::UI;
    return SortingLayer::Default;
}

const char* SortingLayerName(SortingLayer layer) {
    switch (layer) {
        case SortingLayer::Platform: return "Platform";
        case SortingLayer::Plane: return "Plane";
        case SortingLayer::UI: return "UI";
        default: return "Default";
    }
}

void Renderer::ConfigureRenderer(const Settings& s) {
    // A missing key keeps the current layer, while an unrecognised name resets it to Default.
    if (s.contains("sortingLayer")) sortingLayer = SortingLayerFromName(ReadString(s, "sortingLayer"));
    sortingOrder = ReadInt(s, "sortingOrder", sortingOrder);
}

}  // namespace engine
