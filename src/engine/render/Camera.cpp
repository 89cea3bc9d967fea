// Orthographic projection onto the screen: the camera's position is the screen centre.
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Instantiate.h"

namespace engine {

// Converts between screen pixels, viewport fractions and world units for an orthographic view, and
// keeps the list of cameras from which main() chooses. Awake enters a camera in all_ and OnDestroy
// takes it out; main() returns the first active one tagged MainCamera, else the first active one,
// else null. The conversions share pixelsPerUnit and the camera's position, and ignore its
// rotation.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : all_) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject()->tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

// At least 1, so the divisions by width and height stay defined.
int Camera::pixelWidth() const { return std::max(1, Screen::width()); }
int Camera::pixelHeight() const { return std::max(1, Screen::height()); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

float Camera::pixelsPerUnit() const {
    // orthographicSize is half the visible height: 1000 pixels at size 5 give 100 pixels per unit.
    return static_cast<float>(pixelHeight()) / (2.0f * std::max(orthographicSize, 1e-4f));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 c = transform()->position();
    float ppu = pixelsPerUnit();
    return {c.x + (screen.x - pixelWidth() * 0.5f) / ppu, c.y + (screen.y - pixelHeight() * 0.5f) / ppu, c.z + screen.z};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    // The ray starts at the camera's own z and runs along +z.
    return {ScreenToWorldPoint({screen.x, screen.y, 0.0f}), {0.0f, 0.0f, 1.0f}};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 c = transform()->position();
    float ppu = pixelsPerUnit();
    return {(world.x - c.x) * ppu + pixelWidth() * 0.5f, (world.y - c.y) * ppu + pixelHeight() * 0.5f, world.z - c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    return ScreenToWorldPoint({v.x * pixelWidth(), v.y * pixelHeight(), v.z});
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 s = WorldToScreenPoint(world);
    return {s.x / pixelWidth(), s.y / pixelHeight(), s.z};
}

Rect Camera::WorldRect() const {
    Vector3 c = transform()->position();
    // Same lower limit as in pixelsPerUnit, so the rectangle agrees with the point conversions.
    float h = std::max(orthographicSize, 1e-4f) * 2.0f;
    float w = h * aspect();
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

void Camera::Configure(const Settings& s) {
    orthographicSize = ReadFloat(s, "orthographicSize", orthographicSize);
    if (orthographicSize <= 0.0f) orthographicSize = 5.0f;
    backgroundColor = ReadColor(s, "backgroundColor", backgroundColor);
    clearColor = ReadBool(s, "clearColor", clearColor);
    depth = ReadFloat(s, "depth", depth);
}

void Camera::Awake() {
    // The search keeps a repeated Awake from listing the camera twice.
    if (std::find(all_.begin(), all_.end(), this) == all_.end()) all_.push_back(this);
}

void Camera::OnDestroy() { all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end()); }

// Covers a camera destroyed without OnDestroy, which would leave a dangling pointer in all_; a
// second removal finds nothing and changes nothing.
Camera::~Camera() { OnDestroy(); }

}  // namespace engine
