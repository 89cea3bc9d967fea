// One row of the running-boost list on the main screen: the boost's icon, its name and the time left.
#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class BuffItem : public engine::Component {
    ENGINE_COMPONENT("BuffItem")
public:
    engine::Image* iconImage = nullptr;   ///< child "Image"
    engine::Text* descriptText = nullptr;  ///< child "Text"
    engine::Text* timeText = nullptr;      ///< child "TimeText"
    std::string buffType;                  ///< "Double", "Speed" or "Special"

    /// Switches the row on for a boost and starts its time text.
    void OnShow(const std::string& type);
    /// Sets the time text from the map root and comes back in a second.
    void LoopUpdateTimeText();
    /// Stops the time text and switches the row off.
    void OnClose();
    /// The boost's name in the current language.
    void SetText();

    void Awake() override;

private:
    std::string LoopKey() const { return "LoopUpdateTimeText" + buffType; }
};
