// Line renderer settings.
#include "engine/render/LineRenderer.h"

#include "engine/Instantiate.h"

namespace engine {

// Reads the line's look from settings. The shared "width" and "color" keys serve as defaults for
// the separate start and end keys: width 0.2 with endWidth 0.1 tapers from 0.2 to 0.1.
void LineRenderer::Configure(const Settings& s) {
    ConfigureRenderer(s);
    startWidth = ReadFloat(s, "startWidth", ReadFloat(s, "width", startWidth));
    endWidth = ReadFloat(s, "endWidth", ReadFloat(s, "width", endWidth));
    startColor = ReadColor(s, "startColor", ReadColor(s, "color", startColor));
    endColor = ReadColor(s, "endColor", ReadColor(s, "color", endColor));
    useWorldSpace = ReadBool(s, "useWorldSpace", useWorldSpace);
    dashed = ReadBool(s, "dashed", dashed);
    dashLength = ReadFloat(s, "dashLength", dashLength);
    gapLength = ReadFloat(s, "gapLength", gapLength);
}

}  // namespace engine
