// How a canvas text lies in its rectangle at the scale it is drawn: the size chosen, the laid-out
// picture, and whether it runs out of the rectangle or shows glyphs the fonts lack.
#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

struct TextFit {
    int fontSize = 0;        ///< canvas size drawn: best fit's pick, or the text's own size
    TextStyle style;         ///< what the painter draws with (colour aside)
    TextLayout layout;       ///< in output pixels
    Rect rect;               ///< the text's rectangle, local units
    Rect box;                ///< the picture placed in the rectangle by the alignment, local units
    Rect ink;                ///< the part of the box the glyphs cover, local units (empty: none)
    bool overflows = false;  ///< the picture is wider than the rectangle, or the glyphs leave it

    bool HasMissingGlyphs() const { return !layout.missing.empty(); }
    /// The missing characters as UTF-8, for messages.
    std::string MissingText() const;
};

}  // namespace engine
