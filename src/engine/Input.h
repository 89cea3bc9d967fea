// The one primary pointer (mouse or first finger), as the game reads it each frame.
// The pointer also shows as touch 0 from the frame it goes down to the frame it comes up.
#pragma once

#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       ///< screen pixels, origin bottom-left
    Vector2 deltaPosition;  ///< movement since the last frame, in pixels
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    /// Screen pixels, origin bottom-left (z is 0).
    static Vector3 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
    /// "Mouse X" / "Mouse Y": this frame's pointer movement in pixels of a 1920-high screen, times the
    /// axis sensitivity.
    static float GetAxis(std::string_view axis);
    static inline float axisSensitivity = 0.1f;
    static inline bool multiTouchEnabled = true;

    /// Whether the pointer is over a canvas control that takes input (set by the canvas each frame).
    static bool IsPointerOverUI() { return pointerOverUI_; }
    static void SetPointerOverUI(bool over) { pointerOverUI_ = over; }

    /// A key (lower-case letter or digit, as typed) went down this frame.
    static bool GetKeyDown(char key);
    static void FeedKeyDown(char key);

    // Feeding, by the window backend or by tests. Events of one frame are applied at BeginFrame.
    static void FeedPointerMove(Vector2 screenPos);
    static void FeedPointerDown(Vector2 screenPos);
    static void FeedPointerUp(Vector2 screenPos);
    /// Turns the events fed since the last frame into this frame's state.
    static void BeginFrame();
    static void Reset();

private:
    static inline Vector2 position_{};
    static inline Vector2 pendingPosition_{};
    static inline Vector2 delta_{};
    static inline bool held_ = false;
    static inline bool downThisFrame_ = false;
    static inline bool upThisFrame_ = false;
    static inline bool pendingDown_ = false;
    static inline bool pendingUp_ = false;
    static inline bool touchLive_ = false;
    static inline bool pointerOverUI_ = false;
    static inline std::string keysThisFrame_;
    static inline std::string pendingKeys_;
};

/// Size of the screen (window or offscreen surface) in pixels.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int w, int h) { width_ = w; height_ = h; }

private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
};

}  // namespace engine
