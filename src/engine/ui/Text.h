// A canvas text, and the measuring behind its best-fit size and its overflow check.
//
// Sizes are in the canvas's units; the drawing scale (output pixels per local unit, sx across and sy
// up) turns them into font pixels, so a text measured at the scale it is drawn at is measured
// exactly as the painter lays it out. The horizontal check uses the laid-out picture (advances and
// outline); the vertical one the glyphs themselves, since a font's line box is mostly empty.
#pragma once

#include <string>

#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextFit.h"

namespace engine {

class Text : public Graphic {
    ENGINE_COMPONENT("Text")
public:
    /// Drawing this material means an outline, whatever `outline` says.
    static constexpr const char* kOutlineMaterial = "mTextPro/mTextOutline";

    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool outline = false;       ///< dark outline around the glyphs
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 2.0f;  ///< canvas units
    bool wrap = true;           ///< lines wider than the rectangle wrap; false: they run over
    float lineSpacing = 1.0f;   ///< line advance as a multiple of the font's
    bool resizeTextForBestFit = false;  ///< draw at the largest size between min and max that fits
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    void Configure(const Settings& s) override;

    bool DrawsOutline() const;
    /// The style of this text at a canvas font size in its rectangle `local` at a drawing scale.
    TextStyle StyleAt(int size, const Rect& local, float sx, float sy) const;
    /// A picture of w x h local units placed in `local` by the alignment.
    Rect PlacePicture(const Rect& local, float w, float h) const;
    /// The canvas font size drawn at that scale: `fontSize`, or with best fit the largest size between
    /// min and max at which the text fits (the min size when none does). Remembered until the text,
    /// its rectangle, its settings or the scale change.
    int DrawnFontSize(float sx = 1.0f, float sy = 1.0f) const;
    /// The text laid out at the size it is drawn.
    TextFit Fit(float sx = 1.0f, float sy = 1.0f) const;
    /// The text laid out at a given canvas size.
    TextFit FitAt(int size, float sx = 1.0f, float sy = 1.0f) const;
    /// Whether the text drawn at that scale runs out of its rectangle.
    bool Overflows(float sx = 1.0f, float sy = 1.0f) const { return Fit(sx, sy).overflows; }
    /// Whether a character of the text has no glyph in the fonts (it would show as a box).
    bool HasMissingGlyphs() const { return Fit().HasMissingGlyphs(); }

private:
    mutable std::string bestFitKey_;  ///< what the remembered best-fit size was found for
    mutable int bestFitSize_ = 0;
};

}  // namespace engine
