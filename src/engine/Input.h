// The one primary pointer (mouse or first finger), as the game reads it each frame.
// The pointer also shows as touch 0 from the frame it goes down to the frame it comes up.
// Pointer events are kept in order and given out one press or release a frame, so that quick taps
// on a slow frame are neither lost nor merged.
#pragma once

#include <cstddef>
#include <deque>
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

    // Feeding, by the window backend or by tests. Events are applied in order at BeginFrame.
    static void FeedPointerMove(Vector2 screenPos);
    static void FeedPointerDown(Vector2 screenPos);
    static void FeedPointerUp(Vector2 screenPos);
    /// Applies the waiting pointer events up to and including the first press or release, each at its
    /// own position; the rest wait for the next frames (a tap fed at once takes two frames).
    static void BeginFrame();
    static void Reset();

    /// Presses and releases that may wait at once (a flood of taps on a stalled frame). A press fed
    /// when this many wait is dropped, and its release then finds the pointer up and counts as a
    /// move; the release of a kept press is always kept, so at most one more than this waits.
    static constexpr std::size_t kMaxWaitingEdges = 32;
    /// Presses and releases waiting for a frame.
    static std::size_t WaitingEdges();

private:
    enum class PointerKind { Move, Down, Up };
    struct PointerEvent {
        PointerKind kind;
        Vector2 at;
    };
    static void Enqueue(PointerKind kind, Vector2 at);

    static inline Vector2 position_{};
    static inline Vector2 delta_{};
    static inline bool held_ = false;
    static inline bool downThisFrame_ = false;
    static inline bool upThisFrame_ = false;
    static inline bool touchLive_ = false;
    /// Events not applied yet: presses and releases alternating, and at most one move, the last
    /// (a move before a press or release shows in no frame, so that edge takes its place).
    static inline std::deque<PointerEvent> waiting_;
    static inline bool heldAfterWaiting_ = false;  ///< whether the pointer is down once all of waiting_ is applied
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
