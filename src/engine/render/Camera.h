// The orthographic camera: what part of the world the screen shows, and the conversions between
// screen pixels (origin bottom-left) and world units.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ray.h"

namespace engine {

class Camera : public Component {
    ENGINE_COMPONENT("Camera")
public:
    float orthographicSize = 5.0f;  ///< half the visible height in world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool clearColor = true;         ///< false: the background is left as it is (a second camera)
    float depth = 0.0f;             ///< cameras draw in increasing depth

    /// The camera tagged "MainCamera", else the first live camera; none when there is no camera.
    static Camera* main();
    /// Every live camera in creation order.
    static const std::vector<Camera*>& allCameras() { return all_; }

    /// Pixel size of what the camera draws into (the screen).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    /// Screen pixels per world unit.
    float pixelsPerUnit() const;

    /// Screen pixels (z: distance in front of the camera) to a world point.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// The ray from the camera through a screen point (pixels): it starts on the camera's plane and
    /// runs along the view direction (+z).
    Ray ScreenPointToRay(Vector3 screen) const;
    /// World point to screen pixels; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// Viewport (0..1 across the screen) to a world point, and back.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    /// The world rectangle the camera sees.
    Rect WorldRect() const;

    void Configure(const Settings& s) override;
    void Awake() override;
    void OnDestroy() override;
    ~Camera() override;

private:
    static inline std::vector<Camera*> all_;
};

}  // namespace engine
