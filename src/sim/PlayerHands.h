// The scripted player's finger: what a player can reach and how. A canvas button is pressed only when
// it is active, interactable and the control the pointer would find under its middle; taps and drags
// on the map go through the pointer, one step a frame, as a finger gives them.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/Math.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class PlayerHands {
public:
    /// Whether a press on `button` would reach it now.
    static bool CanPress(const engine::Button* button);
    /// Presses `button`: its click handlers run at once. False, and nothing done, when it cannot be
    /// reached.
    static bool Press(engine::Button* button);
    /// The screen point (pixels, origin bottom-left) of the middle of a canvas element.
    static std::optional<engine::Vector2> MiddleOf(const engine::GameObject& element);

    /// The screen point of a world point, when the main camera shows it.
    static std::optional<engine::Vector2> ScreenOf(engine::Vector3 world);
    /// A tap at `screen` reaches the map: it is on screen and over no canvas control.
    static bool ReachesMap(engine::Vector2 screen);
    /// The lowest and highest screen heights around the middle of the screen, at `x`, between which
    /// the map is open to the finger (between the bottom and top bars); none when the middle is covered.
    static std::optional<std::pair<float, float>> MapBand(float x);
    /// The object of the collider a tap at `screen` picks; none when nothing is there.
    static engine::GameObject* PickedAt(engine::Vector2 screen);

    /// A tap at `screen`: pressed before the next frame, released before the one after.
    void Tap(engine::Vector2 screen);
    /// A drag from `from` moving by `step` pixels a frame until `done` holds (or `maxFrames` have
    /// passed), then released where it is.
    void Drag(engine::Vector2 from, engine::Vector2 step, int maxFrames, std::function<bool()> done);
    /// A gesture is in progress.
    bool Busy() const { return !steps_.empty() || dragFrames_ > 0; }
    /// Drops the gesture in progress without another step (the game it was made on is gone).
    void Cancel();
    /// Feeds the next step of the gesture in progress; once before every frame.
    void BeforeFrame();
    /// Taps and drags started so far.
    long gestures() const { return gestures_; }
    /// Told of every tap and drag as it starts, in words ("tap 540,960").
    void SetRecorder(std::function<void(const std::string&)> recorder) { recorder_ = std::move(recorder); }

private:
    enum class Kind { Down, Up };
    struct Step {
        Kind kind;
        engine::Vector2 at;
    };
    std::deque<Step> steps_;
    engine::Vector2 dragAt_{};
    engine::Vector2 dragStep_{};
    int dragFrames_ = 0;  ///< frames of movement left in the drag in progress
    std::function<bool()> dragDone_;
    long gestures_ = 0;
    std::function<void(const std::string&)> recorder_;
};
