// A scroll view: a content rectangle dragged inside the view's rectangle, held within its bounds,
// gliding on after a release, with a normalised position and a value-changed event.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component {
    ENGINE_COMPONENT("ScrollRect")
public:
    /// The value-changed event: listeners get the normalised position.
    struct ScrollEvent {
        std::vector<std::function<void(Vector2)>> listeners;
        void AddListener(std::function<void(Vector2)> f) { listeners.push_back(std::move(f)); }
        void RemoveAllListeners() { listeners.clear(); }
        void Invoke(Vector2 v) const {
            auto copy = listeners;
            for (auto& f : copy) if (f) f(v);
        }
    } onValueChanged;

    RectTransform* content = nullptr;
    std::string contentPath = "Viewport/Content";  ///< child found as the content at Awake
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  ///< share of the velocity kept after one second
    Vector2 velocity{};                ///< canvas units per second

    /// 0..1 on each axis: x 0 shows the left end, y 0 the bottom end.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    void StopMovement() { velocity = {}; }

    // Pointer drags, delivered by the canvas input in canvas units.
    void OnBeginDrag();
    void OnDrag(Vector2 delta);
    void OnEndDrag();
    bool dragging() const { return dragging_; }

    void Configure(const Settings& s) override;
    void Awake() override;
    void LateUpdate() override;

private:
    /// The view's and the content's rectangles in the content's parent space; false without content.
    bool Bounds(Rect& view, Rect& box) const;
    /// Moves the content by `delta` on the scrolling axes, held within the bounds.
    void MoveContent(Vector2 delta);
    bool dragging_ = false;
    Vector2 lastContentPosition_{};
    float dragTime_ = 0.0f;
};

}  // namespace engine
