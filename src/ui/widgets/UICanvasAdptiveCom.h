// Fits the main camera's orthographic size to the exact screen size of known tall phones.
#pragma once

#include "engine/Component.h"

namespace engine {
class Canvas;
class Camera;
}  // namespace engine

class UICanvasAdptiveCom : public engine::Component {
    ENGINE_COMPONENT("UICanvasAdptiveCom")
public:
    engine::Canvas* scaler = nullptr;  ///< the canvas (and its scaling) on this object
    engine::Camera* mainCamera = nullptr;

    /// The orthographic size for a screen of w x h pixels, or `current` for any size not listed.
    static float OrthographicSizeFor(int w, int h, float current);

    void Awake() override;
    void Start() override;
};
