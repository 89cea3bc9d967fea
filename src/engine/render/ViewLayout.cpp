// Letterbox and canvas fit arithmetic.
#include "engine/render/ViewLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Places a picture of the reference shape inside an output, and scales a canvas to fit a view,
// centring both.
PixelRect ViewLayout::Viewport(int ow, int oh, bool letterbox) {
    ow = std::max(ow, 1);
    oh = std::max(oh, 1);
    if (!letterbox) return {0, 0, ow, oh};
    const double aspect = kReferenceWidth / kReferenceHeight;
    int w = ow, h = oh;
    // The side with room to spare shrinks: with an aspect of 2, 1000 x 400 would become 800 x 400
    // at x = 100.
    if (static_cast<double>(ow) / oh > aspect) w = std::max(1, static_cast<int>(std::lround(oh * aspect)));
    else h = std::max(1, static_cast<int>(std::lround(ow / aspect)));
    return {(ow - w) / 2, (oh - h) / 2, w, h};
}

ViewLayout::CanvasFit ViewLayout::FitCanvas(int vw, int vh, Vector2 reference) {
    float rw = reference.x > 0 ? reference.x : kReferenceWidth;
    float rh = reference.y > 0 ? reference.y : kReferenceHeight;
    // The smaller ratio fits both sides: 200 x 100 in 400 x 300 gives scale 2 and y = 50.
    float scale = std::min(static_cast<float>(vw) / rw, static_cast<float>(vh) / rh);
    CanvasFit f;
    f.scale = scale;
    f.w = rw * scale;
    f.h = rh * scale;
    f.x = (static_cast<float>(vw) - f.w) * 0.5f;
    f.y = (static_cast<float>(vh) - f.h) * 0.5f;
    return f;
}

}  // namespace engine
