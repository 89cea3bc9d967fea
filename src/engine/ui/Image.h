// A canvas image: a sprite stretched over the rectangle, optionally filled partly (bars, timers).
#pragma once

#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
    ENGINE_COMPONENT("Image")
public:
    const Sprite* sprite = nullptr;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    /// Where the fill starts: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
    /// radial 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;  ///< radial fills
    bool preserveAspect = false;

    void SetNativeSize();
    void Configure(const Settings& s) override;
};

/// A canvas image showing a texture file directly (the cross-promotion icon).
class RawImage : public Graphic {
    ENGINE_COMPONENT("RawImage")
public:
    const Sprite* texture = nullptr;
    void Configure(const Settings& s) override;
};

}  // namespace engine
