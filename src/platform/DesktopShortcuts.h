// Keys of the desktop game: M switches all sound on or off (the phone does it in the settings).
#pragma once

#include "engine/Component.h"

class DesktopShortcuts : public engine::Component {
    ENGINE_COMPONENT("DesktopShortcuts")
public:
    void Update() override;
};
