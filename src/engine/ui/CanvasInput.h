// The canvas's pointer handling, once a frame before the components' Update: the topmost graphic that
// catches the pointer, presses and releases delivered to the control that handles them (looking up
// from that graphic, as the engine's event system does), clicks, slider drags, and whether the
// pointer is over the canvas.
#pragma once

#include "engine/Math.h"

namespace engine {

class GameObject;

class CanvasInput {
public:
    /// One frame of pointer handling (installed as an early frame hook).
    static void ProcessFrame();
    /// The object of the topmost raycast-target graphic under a screen point (pixels, origin
    /// bottom-left), or none. Canvas groups that let the pointer through and masks are respected.
    static GameObject* RaycastTop(Vector2 screen);
    /// Forgets a press in progress (tests, scene changes).
    static void Reset();
    /// Installs ProcessFrame as an early frame hook once per process.
    static void Install();
};

}  // namespace engine
