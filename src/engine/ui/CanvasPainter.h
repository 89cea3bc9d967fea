// Draws the screen canvases over the world: images (plain, filled horizontally, vertically or
// radially), raw images, texts with outline, control tints, canvas-group alpha and masks.
#pragma once

#include "engine/render/DrawPrimitives.h"

namespace engine {

class Canvas;

class CanvasPainter {
public:
    /// Draws one root canvas fitted into the context's viewport.
    static void Paint(const RenderContext& ctx, Canvas& canvas);
};

}  // namespace engine
