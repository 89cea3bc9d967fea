// The screen canvas: a root rectangle of the reference size (1080 x 1920) that the panels live under.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera;

/// Overlay canvases are drawn over everything; camera canvases name the camera whose view they cover
/// (the game's panels). Both are drawn after the world, letterboxed the same way.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
    ENGINE_COMPONENT("Canvas")

public:
    DrawRole drawRole() const override { return DrawRole::Canvas; }
    Vector2 referenceResolution{1080.0f, 1920.0f};
    int sortingOrder = 0;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Camera* worldCamera = nullptr;    ///< the camera of a ScreenSpaceCamera canvas
    std::string sortingLayerName = "Default";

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
