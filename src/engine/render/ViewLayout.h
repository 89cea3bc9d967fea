// Where the game's picture goes in a window or surface: a portrait viewport of the reference
// aspect, letterboxed, and the canvas fitted into it.
#pragma once

#include "engine/Math.h"

namespace engine {

/// A rectangle in output pixels, origin top-left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

struct ViewLayout {
    /// Reference size of the canvas; its aspect is the game's portrait aspect.
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    /// With `letterbox`, the largest rectangle of the reference aspect centred in the output (bars on
    /// the two other sides); without, the whole output.
    static PixelRect Viewport(int outputWidth, int outputHeight, bool letterbox = true);
    /// The canvas of `reference` size fitted (whole, centred) in a viewport of that size; x, y relative
    /// to the viewport, y down. `scale` is screen pixels per canvas unit.
    struct CanvasFit {
        float x = 0, y = 0, w = 0, h = 0, scale = 1;
    };
    static CanvasFit FitCanvas(int viewportWidth, int viewportHeight, Vector2 reference);
};

}  // namespace engine
