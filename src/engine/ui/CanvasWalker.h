// Walks a canvas in drawing order (a parent before its children, children in sibling order) with
// each element's placement in canvas space and what its canvas groups and masks say about it.
// The painter and the pointer input both see the canvas through this.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Math.h"
#include "engine/render/Affine2D.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;

struct CanvasNode {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;   ///< none for an element without a rectangle
    Rect localRect;                  ///< rect->rect(), worked out once on the way down
    Affine2D canvasFromLocal;        ///< element space to canvas space
    float alpha = 1.0f;              ///< product of the canvas groups above (and on) it
    bool interactable = true;        ///< no canvas group above forbids interaction
    bool blocksRaycasts = true;      ///< no canvas group above lets the pointer through
    bool clipped = false;            ///< a mask above limits it to `clip`
    Rect clip;                       ///< canvas space
};

/// Kinds of component a canvas walk looks for on an element (GameObject::ComponentKinds), and the
/// world pass of the drawing on any object (one summary, so that the two walks share its slot).
enum CanvasKind : std::uint32_t {
    kHasCanvasGroup = 1,
    kHasMask = 2,
    kHasGraphic = 4,
    kHasRaycastFilter = 8,
    kIsCanvas = 16,       ///< a canvas: drawn in its own pass
    kDrawsInWorld = 32,   ///< a renderer or mesh the world pass draws
};
std::uint32_t CanvasKinds(const GameObject& object);

/// Where a canvas lands in a viewport: canvas space to viewport pixels (y down).
struct CanvasPlacement {
    Affine2D screenFromCanvas;
    float scale = 1.0f;  ///< viewport pixels per canvas unit
};

CanvasPlacement PlaceCanvas(const Canvas& canvas, int viewportWidth, int viewportHeight);

/// Visits the canvas and every active element below it. With `skipInvisible` subtrees whose group
/// alpha is zero are left out (drawing); input walks them too, since they still catch the pointer.
void WalkCanvas(Canvas& canvas, bool skipInvisible, const std::function<void(const CanvasNode&)>& visit);

/// Element space to canvas space for one object (walking up to its root canvas); false when the
/// object is not under a canvas.
bool CanvasFromLocal(const GameObject& object, Canvas*& canvas, Affine2D& out);

/// A screen point (pixels of the current screen, origin bottom-left) in an element's local space;
/// false when the object is not under a canvas.
bool ScreenToLocal(const GameObject& object, Vector2 screen, Vector2& local);

/// The reverse: a point of an element's local space as a screen point (pixels, origin bottom-left);
/// false when the object is not under a canvas.
bool LocalToScreen(const GameObject& object, Vector2 local, Vector2& screen);

}  // namespace engine
