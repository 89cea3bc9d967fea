// Pointer state per frame: press and release edges, movement, and the emulated first touch.
#include "engine/Input.h"

namespace engine {

bool Input::GetMouseButtonDown(int button) { return button == 0 && downThisFrame_; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && upThisFrame_; }
bool Input::GetMouseButton(int button) { return button == 0 && held_; }
Vector3 Input::mousePosition() { return {position_.x, position_.y, 0.0f}; }

int Input::touchCount() { return touchLive_ ? 1 : 0; }

Touch Input::GetTouch(int /*index*/) {
    Touch t;
    t.position = position_;
    t.deltaPosition = delta_;
    if (downThisFrame_) t.phase = TouchPhase::Began;
    else if (upThisFrame_) t.phase = TouchPhase::Ended;
    else if (delta_.x != 0.0f || delta_.y != 0.0f) t.phase = TouchPhase::Moved;
    else t.phase = TouchPhase::Stationary;
    return t;
}

float Input::GetAxis(std::string_view axis) {
    // Movement is measured on the 1920-pixel-high reference screen, so a drag feels the same in a
    // small window and on a phone.
    float scale = axisSensitivity * 1920.0f / static_cast<float>(Screen::height() > 0 ? Screen::height() : 1920);
    if (axis == "Mouse X") return delta_.x * scale;
    if (axis == "Mouse Y") return delta_.y * scale;
    return 0.0f;
}

void Input::FeedPointerMove(Vector2 p) { pendingPosition_ = p; }

void Input::FeedPointerDown(Vector2 p) {
    pendingPosition_ = p;
    pendingDown_ = true;
}

void Input::FeedPointerUp(Vector2 p) {
    pendingPosition_ = p;
    pendingUp_ = true;
}

bool Input::GetKeyDown(char key) { return keysThisFrame_.find(key) != std::string::npos; }

void Input::FeedKeyDown(char key) { pendingKeys_.push_back(key); }

void Input::BeginFrame() {
    keysThisFrame_.swap(pendingKeys_);
    pendingKeys_.clear();
    // A press and release within one frame still shows the press this frame and the release next.
    bool wasHeld = held_;
    downThisFrame_ = pendingDown_ && !wasHeld;
    upThisFrame_ = !downThisFrame_ && pendingUp_ && wasHeld;
    delta_ = downThisFrame_ ? Vector2{} : pendingPosition_ - position_;
    position_ = pendingPosition_;
    if (downThisFrame_) {
        held_ = true;
        pendingDown_ = false;
        // keep a pending release for the next frame
    } else if (upThisFrame_) {
        held_ = false;
        pendingUp_ = false;
    } else {
        pendingDown_ = false;
        if (!wasHeld) pendingUp_ = false;
    }
    touchLive_ = held_ || upThisFrame_;
}

void Input::Reset() {
    position_ = pendingPosition_ = delta_ = {};
    held_ = downThisFrame_ = upThisFrame_ = pendingDown_ = pendingUp_ = touchLive_ = pointerOverUI_ = false;
    keysThisFrame_.clear();
    pendingKeys_.clear();
}

}  // namespace engine
