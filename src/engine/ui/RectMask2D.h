// Clips the canvas elements below it to its rectangle (scroll views). `Mask` does the same; whether
// its own image shows is its setting.
#pragma once

#include "engine/Component.h"

namespace engine {

class RectMask2D : public Component {
    ENGINE_COMPONENT("RectMask2D")
};

class Mask : public Component {
    ENGINE_COMPONENT("Mask")
public:
    bool showMaskGraphic = true;  ///< false: the image on the mask's object is not drawn
    void Configure(const Settings& s) override;
};

}  // namespace engine
