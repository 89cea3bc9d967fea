// A one-line notice at the top of the game screen telling the player that the save was found damaged
// and what could be read of it was kept. Raised during start-up (store repair, damaged documents) and
// shown once the game scene has its canvas.
#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class SaveNotice : public engine::Component {
    ENGINE_COMPONENT("SaveNotice")
public:
    static constexpr const char* kTextKey = "Save damaged";  ///< language table key of the notice
    static constexpr float kShownSeconds = 12.0f;

    /// Asks for the notice; it is shown once, however often it was raised.
    static void Raise() { raised_ = true; }
    static bool raised() { return raised_; }
    /// Shows a raised notice above every panel of the canvas; the notice object, or null when none
    /// was raised or there is no canvas.
    static engine::GameObject* ShowRaised();
    /// Forgets a raised notice (tests).
    static void Reset() { raised_ = false; }

    float shownFor = 0.0f;  ///< seconds on screen so far
    void Update() override;

private:
    static inline bool raised_ = false;
};
