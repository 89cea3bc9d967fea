// Base of every drawn component: sorting layer and order, and visibility.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Material.h"

namespace engine {

/// Sorting layers in drawing order.
enum class SortingLayer { Default = 0, Platform = 1, Plane = 2, UI = 3 };

SortingLayer SortingLayerFromName(const std::string& name);
const char* SortingLayerName(SortingLayer layer);

class Renderer : public Component {
public:
    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;
    std::shared_ptr<Material> material;  ///< none: the normal material (tint, grey, additive)

    /// Reads "sortingLayer" and "sortingOrder".
    void ConfigureRenderer(const Settings& s);

    /// Off in a process that never draws a frame (a simulated game without a screenshot): what is
    /// only ever seen (trail points, particle places and colours, route line points) is then not worked out.
    /// Set before the scene loads.
    static void SetDrawing(bool on) { drawing_ = on; }
    static bool drawing() { return drawing_; }

private:
    static inline bool drawing_ = true;
};

}  // namespace engine
