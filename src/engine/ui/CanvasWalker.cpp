// Depth-first canvas walk composing placements, group alpha and switches, and mask rectangles.
#include "engine/ui/CanvasWalker.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/render/ViewLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/RectMask2D.h"

namespace engine {
namespace {

// Walk carries a CanvasNode down the object tree: each element starts from a copy of its parent's
// placement, alpha, flags and clip, so changes reach its subtree but not its siblings. PlaceCanvas
// supplies the other half, from canvas space with y up to viewport pixels with y down.
// CanvasFromLocal works from the bottom instead, composing the placement of one object up to its
// outermost enabled canvas. ScreenToLocal and LocalToScreen join both halves for the current
// screen.
Affine2D LocalPlacement(const Transform& t) {
    Vector3 p = t.localPosition();
    Vector3 s = t.localScale();
    return Affine2D::TRS({p.x, p.y}, t.localEulerZ(), {s.x, s.y});
}

// The result is axis-aligned, so a rotated rectangle gets a larger one around it: a unit square
// turned by 45 degrees gives sides of about 1.41.
Rect Bounds(const Affine2D& m, const Rect& r) {
    const Affine2D::Box box = m.BoxOf(r);
    return {box.minX, box.minY, box.maxX - box.minX, box.maxY - box.minY};
}

// Rectangles that don't meet give zero size, never a negative one: spans 0..10 and 20..30 give x0
// = 20, x1 = 10 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The placement of an element whose parent's rectangle the walk already has (none when the parent
// is no canvas element, as RectTransform itself would find).
Affine2D LocalPlacementIn(const Transform& t, const CanvasNode& parent) {
    const bool parentIsRect = t.isRect() && t.parent() && t.parent()->isRect() && parent.rect;
    if (!parentIsRect) return LocalPlacement(t);
    Vector3 p = static_cast<const RectTransform&>(t).LocalPositionGiven(&parent.localRect);
    Vector3 s = t.localScale();
    return Affine2D::TRS({p.x, p.y}, t.localEulerZ(), {s.x, s.y});
}

// Records which component types are attached, not whether they are enabled, so Walk still has to
// test enabled() on the groups and masks it finds.
std::uint32_t ComputeCanvasKinds(const GameObject& obj) {
    std::uint32_t kinds = 0;
    for (const auto& c : obj.components()) {
        const Component* p = c.get();
        if (dynamic_cast<const CanvasGroup*>(p)) kinds |= kHasCanvasGroup;
        if (dynamic_cast<const RectMask2D*>(p) || dynamic_cast<const Mask*>(p)) kinds |= kHasMask;
        if (dynamic_cast<const Graphic*>(p)) kinds |= kHasGraphic;
        if (dynamic_cast<const ICanvasRaycastFilter*>(p)) kinds |= kHasRaycastFilter;
        const DrawRole role = p->drawRole();
        if (role == DrawRole::Canvas) kinds |= kIsCanvas;
        else if (role != DrawRole::None) kinds |= kDrawsInWorld;
    }
    return kinds;
}

void Walk(GameObject& obj, const CanvasNode& parent, bool isRoot, bool skipInvisible,
          const std::function<void(const CanvasNode&)>& visit) {
    if (!obj.activeSelf()) return;
    CanvasNode node = parent;
    node.object = &obj;
    node.rect = obj.rectTransform();
    const bool parentRect = !isRoot && node.rect && obj.transform()->parent() && obj.transform()->parent()->isRect() && parent.rect;
    if (node.rect) node.localRect = parentRect ? node.rect->RectGiven(&parent.localRect) : node.rect->rect();
    // The root gets the identity, which makes its own local space the canvas space. Below it the
    // parent's matrix stands on the left, so a point passes through the element's own placement
    // first.
    node.canvasFromLocal = isRoot ? Affine2D{} : parent.canvasFromLocal * LocalPlacementIn(*obj.transform(), parent);
    const std::uint32_t kinds = CanvasKinds(obj);
    if (kinds & kHasCanvasGroup) {
        // Groups can only restrict further: alphas of 0.5 and 0.5 give 0.25, and a flag once false
        // stays false for the whole subtree. A disabled group changes nothing.
        obj.ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
            if (!g->enabled()) return;
            node.alpha *= g->alpha;
            node.interactable = node.interactable && g->interactable;
            node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
        });
    }
    // Leaving before the children are walked loses nothing visible, since a zero alpha stays zero
    // however many groups multiply it further down.
    if (skipInvisible && node.alpha <= 0.0f) return;
    visit(node);
    // A mask limits the children, not the masking element itself.
    CanvasNode forChildren = node;
    if (node.rect && (kinds & kHasMask)) {
        bool masks = false;
        if (auto* m = obj.GetComponent<RectMask2D>(); m && m->enabled()) masks = true;
        if (auto* m = obj.GetComponent<Mask>(); m && m->enabled()) masks = true;
        if (masks) {
            // The clip is kept in canvas space so that nested masks, each with its own placement,
            // can be intersected. The first mask takes its rectangle as it is, because the
            // inherited clip means nothing until clipped is set.
            Rect r = Bounds(node.canvasFromLocal, node.localRect);
            forChildren.clip = node.clipped ? Intersect(node.clip, r) : r;
            forChildren.clipped = true;
        }
    }
    for (Transform* child : obj.transform()->children()) Walk(*child->gameObject(), forChildren, false, skipInvisible, visit);
}

}  // namespace

std::uint32_t CanvasKinds(const GameObject& object) { return object.ComponentKinds(&ComputeCanvasKinds); }

CanvasPlacement PlaceCanvas(const Canvas& canvas, int vw, int vh) {
    Rect r = canvas.CanvasRect();
    auto fit = ViewLayout::FitCanvas(vw, vh, {r.width, r.height});
    CanvasPlacement p;
    // With r = {-400, -300, 800, 600}, scale 2 and a fit at 0, 0, the offsets are 800 and 600. The
    // canvas's top left corner (-400, 300) then lands on pixel (0, 0).
    p.scale = fit.scale;
    // x' = fit.x + (x - r.x) * s ; y' = fit.y + (r.y + r.h - y) * s
    p.screenFromCanvas = {fit.scale, 0.0f, 0.0f, -fit.scale, fit.x - r.x * fit.scale, fit.y + (r.y + r.height) * fit.scale};
    return p;
}

void WalkCanvas(Canvas& canvas, bool skipInvisible, const std::function<void(const CanvasNode&)>& visit) {
    GameObject* root = canvas.gameObject();
    // Walk tests only activeSelf on the way down, so inactive ancestors of the root have to be
    // ruled out here.
    if (!root || !root->activeInHierarchy()) return;
    CanvasNode start;
    Walk(*root, start, true, skipInvisible, visit);
}

// On failure canvas is null and out is left as it was. For the root canvas's own object out is the
// identity.
bool CanvasFromLocal(const GameObject& object, Canvas*& canvas, Affine2D& out) {
    Affine2D m;
    canvas = nullptr;
    for (const Transform* t = object.transform(); t; t = t->parent()) {
        Canvas* c = t->gameObject()->GetComponent<Canvas>();
        // The outermost enabled canvas is the root; keep climbing past nested ones.
        bool isRootCanvas = c && c->enabled();
        if (isRootCanvas) {
            bool nestedFurther = false;
            for (const Transform* p = t->parent(); p; p = p->parent())
                if (Canvas* pc = p->gameObject()->GetComponent<Canvas>(); pc && pc->enabled()) nestedFurther = true;
            if (!nestedFurther) {
                canvas = c;
                out = m;
                return true;
            }
        }
        // Reached only below the root canvas, whose own placement is therefore left out, as in
        // Walk. Each ancestor is multiplied on the left because it applies after those beneath it.
        m = LocalPlacement(*t) * m;
    }
    return false;
}

bool ScreenToLocal(const GameObject& object, Vector2 screen, Vector2& local) {
    Canvas* canvas = nullptr;
    Affine2D canvasFromLocal;
    if (!CanvasFromLocal(object, canvas, canvasFromLocal)) return false;
    const CanvasPlacement place = PlaceCanvas(*canvas, Screen::width(), Screen::height());
    // Screen points have y up but the placement yields y down, so y is flipped first: on a screen
    // 1080 high, 100 becomes 980.
    const Vector2 pixel{screen.x, static_cast<float>(Screen::height()) - screen.y};
    local = (place.screenFromCanvas * canvasFromLocal).Inverse().Apply(pixel);
    return true;
}

bool LocalToScreen(const GameObject& object, Vector2 local, Vector2& screen) {
    Canvas* canvas = nullptr;
    Affine2D canvasFromLocal;
    if (!CanvasFromLocal(object, canvas, canvasFromLocal) || !canvas) return false;
    const CanvasPlacement place = PlaceCanvas(*canvas, Screen::width(), Screen::height());
    const Vector2 pixel = place.screenFromCanvas.Apply(canvasFromLocal.Apply(local));
    screen = {pixel.x, static_cast<float>(Screen::height()) - pixel.y};
    return true;
}

}  // namespace engine
