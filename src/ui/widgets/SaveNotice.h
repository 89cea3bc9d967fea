// A notice at the top of the game screen about the player's save: it was found damaged (and what
// came of it), or progress cannot be written (and why), or saving works again. Raised during start-up
// or by a save, and shown above every panel once the game scene has its canvas.
#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class SaveNotice : public engine::Component {
    ENGINE_COMPONENT("SaveNotice")
public:
    // Language table keys of the notices; "{0}" in a text stands for the notice's argument.
    static constexpr const char* kTextKey = "Save damaged";              ///< damaged entries kept aside, the readable part loaded
    static constexpr const char* kRepairedKey = "Save repaired";         ///< store rebuilt with the progress; {0} the kept file
    static constexpr const char* kLostKey = "Save lost";                 ///< store rebuilt, no progress in it; {0} the kept file
    static constexpr const char* kFolderKey = "Save failed folder";      ///< writes fail: the folder
    static constexpr const char* kDiskFullKey = "Save failed disk full"; ///< writes fail: the disk is full
    static constexpr const char* kReadOnlyKey = "Save failed read-only"; ///< writes fail: the file is read-only
    static constexpr const char* kFailedKey = "Save failed";             ///< writes fail otherwise
    static constexpr const char* kResumedKey = "Save resumed";           ///< writes work again
    static constexpr float kShownSeconds = 12.0f;
    static constexpr float kHeight = 300.0f;  ///< of the strip, in canvas units (four or five lines)

    /// Asks for the notice of `textKey`; the last one raised is shown once, however often it was raised.
    static void Raise(std::string textKey, std::string argument = {});
    static bool raised() { return !raisedKey_.empty(); }
    static const std::string& raisedKey() { return raisedKey_; }
    /// The text of a notice in the language in use.
    static std::string Text(const std::string& textKey, const std::string& argument);
    /// Shows a raised notice above every panel of the canvas, in place of one still on screen; the
    /// notice object, or null when none was raised or there is no canvas.
    static engine::GameObject* ShowRaised();
    /// Forgets a raised notice (tests).
    static void Reset() { raisedKey_.clear(); }

    float shownFor = 0.0f;  ///< seconds on screen so far
    void Update() override;

private:
    static inline std::string raisedKey_;
    static inline std::string raisedArgument_;
};
