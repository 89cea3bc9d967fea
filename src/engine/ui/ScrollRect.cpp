// Scroll view movement: drags, bounds, inertia and the normalised position.
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

namespace engine {

// Moves a content rectangle inside its parent's rectangle by drags and by the glide that follows.
// Awake finds the content, and the drag calls move it and build up a velocity that LateUpdate
// spends after the release. Bounds supplies both rectangles in one space to the methods that
// measure or move. LateUpdate also compares positions and raises the change event.
void ScrollRect::Configure(const Settings& s) {
    contentPath = ReadString(s, "content", contentPath);
    horizontal = ReadBool(s, "horizontal", horizontal);
    vertical = ReadBool(s, "vertical", vertical);
    inertia = ReadBool(s, "inertia", inertia);
    decelerationRate = ReadFloat(s, "decelerationRate", decelerationRate);
}

// Content assigned beforehand is kept. Recording the start position keeps the first LateUpdate
// from reporting a change that did not happen.
void ScrollRect::Awake() {
    if (!content)
        if (Transform* t = transform()->Find(contentPath)) content = dynamic_cast<RectTransform*>(t);
    if (content) lastContentPosition_ = content->anchoredPosition;
}

// The content's rectangle is relative to its own pivot, so its local position is added to bring it
// into the parent's space, where the view already is.
bool ScrollRect::Bounds(Rect& view, Rect& box) const {
    if (!content) return false;
    auto* parent = dynamic_cast<RectTransform*>(content->parent());
    if (!parent) return false;
    view = parent->rect();
    const Vector3 at = content->localPosition();
    const Rect r = content->rect();
    box = {at.x + r.x, at.y + r.y, r.width, r.height};
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect view, box;
    if (!Bounds(view, box)) return {};
    const auto axis = [](float viewMin, float viewLen, float boxMin, float boxLen) {
        const float hidden = boxLen - viewLen;
        // Content no longer than the view has nothing to scroll, and this also avoids dividing by
        // zero.
        if (hidden <= 0.0f) return viewMin > boxMin ? 1.0f : 0.0f;
        // With the view starting at 0 and 100 long, and content 300 long starting at -50, 200 is
        // hidden and the result is 50 / 200 = 0.25.
        return (viewMin - boxMin) / hidden;
    };
    return {axis(view.x, view.width, box.x, box.width), axis(view.y, view.height, box.y, box.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    Rect view, box;
    if (!Bounds(view, box)) return;
    const float hx = std::max(0.0f, box.width - view.width), hy = std::max(0.0f, box.height - view.height);
    // Inverts normalizedPosition: 0.25 of 200 hidden units puts the content's start at -50, and
    // the difference from its present start is added. `p` is not clamped here.
    content->anchoredPosition.x += (view.x - p.x * hx) - box.x;
    content->anchoredPosition.y += (view.y - p.y * hy) - box.y;
}

void ScrollRect::MoveContent(Vector2 delta) {
    Rect view, box;
    if (!Bounds(view, box)) return;
    // Only an axis whose content is longer than the view scrolls, and never past either end.
    const auto step = [](float d, float viewMin, float viewLen, float boxMin, float boxLen) {
        const float hidden = boxLen - viewLen;
        if (hidden <= 0.0f) return 0.0f;
        // The lower limit is where the far ends meet, the upper where the near ends do. With 200
        // hidden and the view at 0, content at -150 moved by -100 stops at -200, so the step is
        // -50.
        const float target = std::clamp(boxMin + d, viewMin - hidden, viewMin);
        return target - boxMin;
    };
    if (horizontal) content->anchoredPosition.x += step(delta.x, view.x, view.width, box.x, box.width);
    if (vertical) content->anchoredPosition.y += step(delta.y, view.y, view.height, box.y, box.height);
}

void ScrollRect::OnBeginDrag() {
    if (!isActiveAndEnabled()) return;
    dragging_ = true;
    // Taking hold of the content stops a glide still under way.
    velocity = {};
    dragTime_ = 0.0f;
}

void ScrollRect::OnDrag(Vector2 delta) {
    if (!dragging_ || !isActiveAndEnabled()) return;
    MoveContent(delta);
    // The floor keeps a zero or tiny frame time from giving an infinite or huge speed.
    const float dt = std::max(Time::deltaTime(), 1.0f / 240.0f);
    // The release speed follows the last moves, smoothed over a few frames.
    velocity = velocity * 0.5f + Vector2{delta.x / dt, delta.y / dt} * 0.5f;
}

void ScrollRect::OnEndDrag() {
    dragging_ = false;
    if (!inertia) velocity = {};
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    if (!dragging_ && inertia && (velocity.x != 0.0f || velocity.y != 0.0f)) {
        const float dt = Time::deltaTime();
        // Kept to see whether the move had any effect; if the position is unchanged on both axes,
        // the glide ends.
        const Vector2 before = content->anchoredPosition;
        MoveContent({velocity.x * dt, velocity.y * dt});
        // The power makes the slowdown independent of frame rate: two steps of half a second keep
        // about 0.367 each, together 0.135.
        const float keep = std::pow(decelerationRate, dt);
        velocity = velocity * keep;
        // Stopped at an end or slowed to a crawl.
        if (content->anchoredPosition.x == before.x && content->anchoredPosition.y == before.y) velocity = {};
        if (std::abs(velocity.x) < 1.0f && std::abs(velocity.y) < 1.0f) velocity = {};
    }
    if (content->anchoredPosition.x != lastContentPosition_.x || content->anchoredPosition.y != lastContentPosition_.y) {
        // Stored before the event, so a content move made by a listener is noticed in the next
        // LateUpdate.
        lastContentPosition_ = content->anchoredPosition;
        onValueChanged.Invoke(normalizedPosition());
    }
}

}  // namespace engine
