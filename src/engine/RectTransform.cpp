// Canvas layout: a rectangle placed by anchors and pivot inside its parent's rectangle.
#include "engine/RectTransform.h"

#include "engine/GameObject.h"

namespace engine {

// Works out a canvas element's rectangle and position on demand from its anchors, pivot, sizeDelta
// and anchoredPosition. ParentRect() asks the parent for rect(), which asks its own parent in
// turn, so a query climbs until an ancestor has no rectangle parent; the Given forms take a known
// parent rectangle and skip that climb. The setters work backwards, adjusting the stored fields so
// that the next query gives the wanted value.
bool RectTransform::ParentRect(Rect& out) const {
    const Transform* p = parent();
    if (!p || !p->isRect()) return false;
    out = static_cast<const RectTransform*>(p)->rect();
    return true;
}

Vector2 RectTransform::size() const {
    Rect pr;
    if (!ParentRect(pr)) return hasRootSize_ ? rootSize_ : sizeDelta;
    return {sizeDelta.x + (anchorMax.x - anchorMin.x) * pr.width, sizeDelta.y + (anchorMax.y - anchorMin.y) * pr.height};
}

Rect RectTransform::RectGiven(const Rect* pr) const {
    const Vector2 s = pr ? Vector2{sizeDelta.x + (anchorMax.x - anchorMin.x) * pr->width, sizeDelta.y + (anchorMax.y - anchorMin.y) * pr->height}
                         : (hasRootSize_ ? rootSize_ : sizeDelta);
    // The pivot is the local origin: a 200 x 100 box with pivot (0.5, 0) starts at x = -100, y =
    // 0.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect RectTransform::rect() const {
    Rect pr;
    return RectGiven(ParentRect(pr) ? &pr : nullptr);
}

Vector3 RectTransform::LocalPositionGiven(const Rect* parentRect) const {
    if (!parentRect) return localPosition_;
    const Rect& pr = *parentRect;
    // Corner of the anchor box, then the pivot's place inside the stretched box.
    float ax = pr.x + pr.width * anchorMin.x;
    float ay = pr.y + pr.height * anchorMin.y;
    float bw = pr.width * (anchorMax.x - anchorMin.x);
    float bh = pr.height * (anchorMax.y - anchorMin.y);
    // With parent x = -400 and width 800, anchors 0 to 1, pivot 0.5 and anchoredPosition.x = 10,
    // this is -400 + 400 + 10 = 10.
    float px = ax + bw * pivot.x + anchoredPosition.x;
    float py = ay + bh * pivot.y + anchoredPosition.y;
    return {px, py, localPosition_.z};
}

Vector3 RectTransform::localPosition() const {
    Rect pr;
    return LocalPositionGiven(ParentRect(pr) ? &pr : nullptr);
}

void RectTransform::SetLocalPosition(Vector3 p) {
    Rect pr;
    if (!ParentRect(pr)) { localPosition_ = p; return; }
    // Under a rectangle parent x and y are derived, so the difference goes into anchoredPosition;
    // only z is stored directly.
    Vector3 current = localPosition();
    anchoredPosition.x += p.x - current.x;
    anchoredPosition.y += p.y - current.y;
    localPosition_.z = p.z;
}

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1.0f - pivot.x), anchoredPosition.y + sizeDelta.y * (1.0f - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 delta = v - offsetMin();
    // The opposite edge stays put: with width 100, pivot 0.5 and position 0, moving the minimum
    // from -50 to -30 gives width 80 and position 10, so the maximum is still 50.
    sizeDelta = sizeDelta - delta;
    anchoredPosition = anchoredPosition + Vector2{delta.x * (1.0f - pivot.x), delta.y * (1.0f - pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 delta = v - offsetMax();
    sizeDelta = sizeDelta + delta;
    anchoredPosition = anchoredPosition + Vector2{delta.x * pivot.x, delta.y * pivot.y};
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float value) {
    Rect pr;
    bool hasParent = ParentRect(pr);
    if (horizontal)
        sizeDelta.x = value - (hasParent ? (anchorMax.x - anchorMin.x) * pr.width : 0.0f);
    else
        sizeDelta.y = value - (hasParent ? (anchorMax.y - anchorMin.y) * pr.height : 0.0f);
}

}  // namespace engine
