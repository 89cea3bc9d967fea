// Transform of a canvas element: anchors and pivot in the parent's rectangle, size and offsets.
#pragma once

#include "engine/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    explicit RectTransform(GameObject* owner) : Transform(owner) { placedByAnchors_ = true; }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0f, 100.0f};

    /// The rectangle in local space (origin at the pivot).
    Rect rect() const;
    /// Size after the anchors stretch it over the parent.
    Vector2 size() const;

    Vector3 localPosition() const override;

    /// rect() and localPosition() for a parent rectangle already worked out (null: the parent is no
    /// canvas element), as a walk down the canvas has it: the same values without climbing up again.
    Rect RectGiven(const Rect* parentRect) const;
    Vector3 LocalPositionGiven(const Rect* parentRect) const;
    void SetLocalPosition(Vector3 p) override;

    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(bool horizontal, float size);

    /// Size given to a root rectangle that has no rectangle parent (the canvas sets it).
    void SetRootSize(Vector2 s) { rootSize_ = s; hasRootSize_ = true; }

private:
    /// Parent's rectangle, or none for a root.
    bool ParentRect(Rect& out) const;
    Vector2 rootSize_{};
    bool hasRootSize_ = false;
};

}  // namespace engine
