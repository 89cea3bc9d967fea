// Measuring a canvas text in its rectangle: the style at a drawing scale, the picture's place, the
// overflow check and the best-fit search.
#include <algorithm>
#include <cmath>

#include "engine/RectTransform.h"
#include "engine/render/BidiText.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Text.h"

namespace engine {

// Turns a text, its rectangle and a drawing scale into a placed picture, an overflow verdict and,
// for best fit, a font size. Fit takes the size from DrawnFontSize and passes it to FitAt, which
// builds the style, measures and places the picture. DrawnFontSize calls FitAt for the sizes it
// tries, so the search and the final layout judge alike. The remembered size and its key are
// mutable because these methods are const.
std::string TextFit::MissingText() const {
    return bidi::EncodeUtf8(std::vector<char32_t>(layout.missing.begin(), layout.missing.end()));
}

bool Text::DrawsOutline() const { return outline || (material && material->name == kOutlineMaterial); }

TextStyle Text::StyleAt(int size, const Rect& local, float sx, float sy) const {
    TextStyle style;
    // Size 40 at sy 0.5 gives 20 pixels; a tiny scale still gives 1.
    style.pixelSize = std::max(1, static_cast<int>(std::lround(size * sy)));
    style.color = color;
    style.bold = bold;
    if (DrawsOutline()) {
        style.outline = std::max(1, static_cast<int>(std::lround(outlineWidth * sy)));
        style.outlineColor = outlineColor;
    }
    // Relies on TextAnchor being numbered row by row, three columns to a row: 4 gives column 1
    // here and row 1 in PlacePicture, the centre.
    const int col = static_cast<int>(alignment) % 3;
    style.align = col == 0 ? TextAlign::Left : col == 2 ? TextAlign::Right : TextAlign::Center;
    // 0 means no wrapping, so a wrapping text in a rectangle without width gets 1 instead.
    style.maxWidth = wrap ? std::max(1, static_cast<int>(std::floor(local.width * sx))) : 0;
    style.lineSpacing = lineSpacing;
    return style;
}

Rect Text::PlacePicture(const Rect& local, float w, float h) const {
    const int col = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    Rect box{local.x, local.y, w, h};
    box.x = col == 0 ? local.x : col == 2 ? local.x + local.width - w : local.x + (local.width - w) * 0.5f;
    // y grows upwards: in a rectangle 100 high, a picture 30 high in row 0 starts at local.y + 70
    // and touches the top edge.
    box.y = row == 0 ? local.y + local.height - h : row == 2 ? local.y : local.y + (local.height - h) * 0.5f;
    return box;
}

TextFit Text::FitAt(int size, float sx, float sy) const {
    TextFit fit;
    fit.fontSize = size;
    if (const RectTransform* rt = rectTransform()) fit.rect = rt->rect();
    fit.style = StyleAt(size, fit.rect, sx, sy);
    // Returns before the divisions by the scale below; overflows stays false, so an empty text
    // counts as fitting.
    if (text.empty() || sx <= 0.0f || sy <= 0.0f) return fit;
    fit.layout = TextRasterizer::Measure(text, fit.style);
    if (!fit.layout.fontFound) return fit;
    const float w = fit.layout.width / sx, h = fit.layout.height / sy;
    fit.box = PlacePicture(fit.rect, w, h);
    const float top = fit.box.y + fit.box.height;
    if (fit.layout.inkBottom > fit.layout.inkTop) {
        // Ink offsets are pixels counted down from the picture's top, hence the subtraction.
        const float inkTop = top - fit.layout.inkTop / sy, inkBottom = top - fit.layout.inkBottom / sy;
        fit.ink = {fit.box.x, inkBottom, w, inkTop - inkBottom};
    }
    // Half a pixel across (the wrap width is whole pixels), a pixel up and down (glyph rounding).
    const float ex = 0.5f / sx, ey = 1.0f / sy;
    const Rect& r = fit.rect;
    const bool wide = fit.box.x < r.x - ex || fit.box.x + fit.box.width > r.x + r.width + ex;
    const bool tall = fit.ink.height > 0.0f && (fit.ink.y < r.y - ey || fit.ink.y + fit.ink.height > r.y + r.height + ey);
    fit.overflows = wide || tall;
    return fit;
}

int Text::DrawnFontSize(float sx, float sy) const {
    if (!resizeTextForBestFit) return fontSize;
    const Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
    // The key holds what the measuring depends on; the font library's generation makes a change
    // there start a new search.
    std::string key = text;
    for (float v : {r.width, r.height, sx, sy, outlineWidth, lineSpacing}) key += '|' + std::to_string(v);
    for (int v : {resizeTextMinSize, resizeTextMaxSize, static_cast<int>(alignment), bold ? 1 : 0, DrawsOutline() ? 1 : 0,
                  wrap ? 1 : 0, static_cast<int>(FontLibrary::Get().generation())})
        key += '|' + std::to_string(v);
    if (key == bestFitKey_) return bestFitSize_;

    // Copes with a minimum and maximum given the wrong way round, and keeps sizes at 1 or more.
    const int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
    const int hi = std::max(lo, std::max(resizeTextMinSize, resizeTextMaxSize));
    int best = lo;
    if (!FitAt(hi, sx, sy).overflows) {
        best = hi;
    } else {
        // The largest size that fits: overflowing grows with the size.
        int a = lo, b = hi - 1;
        // With 10 to 40 and 40 too large, the first try is 24; if it fits, the next is 32. best
        // stays at lo when nothing fits.
        while (a <= b) {
            const int mid = a + (b - a) / 2;
            if (!FitAt(mid, sx, sy).overflows) {
                best = mid;
                a = mid + 1;
            } else {
                b = mid - 1;
            }
        }
    }
    bestFitKey_ = std::move(key);
    bestFitSize_ = best;
    return best;
}

TextFit Text::Fit(float sx, float sy) const { return FitAt(DrawnFontSize(sx, sy), sx, sy); }

}  // namespace engine
