// The screen canvas: a root rectangle of the reference size (1080 x 1920) that the panels live under.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Canvas : public Component {
    ENGINE_COMPONENT("Canvas")
public:
    Vector2 referenceResolution{1080.0f, 1920.0f};
    int sortingOrder = 0;

    void Configure(const Settings& s) override;
    void Awake() override;
    void OnDestroy() override;
    ~Canvas() override;

    /// Every canvas that woke up and is not destroyed, in creation order.
    static const std::vector<Canvas*>& all() { return all_; }
    /// Live canvases that are not inside another canvas, in drawing order (sorting order, then age).
    static std::vector<Canvas*> RootCanvases();
    /// The rectangle of the canvas in its own space (the reference size around its pivot).
    Rect CanvasRect() const;

private:
    static inline std::vector<Canvas*> all_;
};

}  // namespace engine
