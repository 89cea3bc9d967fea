// What a purchase feels like: the coin sound (when sound is on) and the figure it changed
// flashing once in gold. The pressed button's own clip pops it.
#pragma once

namespace engine {
class Text;
}

class PurchaseFeel {
public:
    /// Seconds the figure stays gold.
    static constexpr float kFlashSeconds = 0.3f;

    /// The coin sound, and `figure` (may be none) gold for a moment, then back to the colour it had
    /// unless something else set another one meanwhile.
    static void Play(engine::Text* figure);
};
