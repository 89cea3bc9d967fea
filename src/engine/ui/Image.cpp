// Image settings.
#include "engine/ui/Image.h"

#include "engine/Instantiate.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"

namespace engine {

// Sizes an image to its sprite and fills image components from settings. Both Configure methods
// read the shared Graphic settings first, then their own, mostly with the current value as the
// fallback.
void Image::SetNativeSize() {
    if (sprite && rectTransform()) rectTransform()->sizeDelta = sprite->pixelSize;
}

void Image::Configure(const Settings& s) {
    ConfigureGraphic(s);
    // The key is tested first so that settings without a sprite keep the one already assigned.
    if (s.contains("sprite")) sprite = Resources::LoadSprite(ReadString(s, "sprite"));
    std::string t = ReadString(s, "imageType");
    // Any other text, or none, leaves the type as it was; fillMethod below works the same way.
    if (t == "Sliced") type = ImageType::Sliced;
    else if (t == "Filled") type = ImageType::Filled;
    std::string m = ReadString(s, "fillMethod");
    if (m == "Vertical") fillMethod = FillMethod::Vertical;
    else if (m == "Radial360") fillMethod = FillMethod::Radial360;
    fillAmount = ReadFloat(s, "fillAmount", fillAmount);
    fillOrigin = ReadInt(s, "fillOrigin", fillOrigin);
    fillClockwise = ReadBool(s, "fillClockwise", fillClockwise);
    preserveAspect = ReadBool(s, "preserveAspect", preserveAspect);
}

void RawImage::Configure(const Settings& s) {
    ConfigureGraphic(s);
    if (s.contains("texture")) texture = Resources::LoadSprite(ReadString(s, "texture"));
}

}  // namespace engine
