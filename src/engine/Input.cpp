// Pointer state per frame: the waiting pointer events, given out one press or release a frame, press
// and release edges, movement, and the emulated first touch.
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

void Input::Enqueue(PointerKind kind, Vector2 at) {
    // A press while already down (a second finger) or a release while up moves the pointer only.
    const bool edge = (kind == PointerKind::Down && !heldAfterWaiting_ && WaitingEdges() < kMaxWaitingEdges) ||
                      (kind == PointerKind::Up && heldAfterWaiting_);
    if (!edge) kind = PointerKind::Move;
    // A waiting move is never seen on its own once something follows it: the later event's position wins.
    if (!waiting_.empty() && waiting_.back().kind == PointerKind::Move) waiting_.pop_back();
    waiting_.push_back({kind, at});
    if (edge) heldAfterWaiting_ = kind == PointerKind::Down;
}

std::size_t Input::WaitingEdges() {
    return waiting_.size() - (!waiting_.empty() && waiting_.back().kind == PointerKind::Move ? 1 : 0);
}

void Input::FeedPointerMove(Vector2 p) { Enqueue(PointerKind::Move, p); }
void Input::FeedPointerDown(Vector2 p) { Enqueue(PointerKind::Down, p); }
void Input::FeedPointerUp(Vector2 p) { Enqueue(PointerKind::Up, p); }

bool Input::GetKeyDown(char key) { return keysThisFrame_.find(key) != std::string::npos; }

void Input::FeedKeyDown(char key) { pendingKeys_.push_back(key); }

void Input::BeginFrame() {
    keysThisFrame_.swap(pendingKeys_);
    pendingKeys_.clear();
    const Vector2 before = position_;
    downThisFrame_ = upThisFrame_ = false;
    while (!waiting_.empty() && !downThisFrame_ && !upThisFrame_) {
        const PointerEvent e = waiting_.front();
        waiting_.pop_front();
        position_ = e.at;
        if (e.kind == PointerKind::Down) downThisFrame_ = held_ = true;
        else if (e.kind == PointerKind::Up) {
            upThisFrame_ = true;
            held_ = false;
        }
    }
    delta_ = downThisFrame_ ? Vector2{} : position_ - before;
    touchLive_ = held_ || upThisFrame_;
}

void Input::Reset() {
    position_ = delta_ = {};
    held_ = downThisFrame_ = upThisFrame_ = touchLive_ = pointerOverUI_ = heldAfterWaiting_ = false;
    waiting_.clear();
    keysThisFrame_.clear();
    pendingKeys_.clear();
}

}  // namespace engine
