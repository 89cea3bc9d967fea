// Turns a text into one picture (line wrapping, right-to-left runs, outline, line spacing, alignment of
// the lines), or measures that picture without drawing it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

struct SDL_Surface;

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    int pixelSize = 32;
    Color color = Color::White();      ///< alpha is ignored: the caller fades the picture
    bool bold = false;
    int outline = 0;                   ///< outline thickness in pixels, 0 for none
    Color outlineColor = Color::Black();
    int maxWidth = 0;                  ///< wrap lines wider than this many pixels; 0: no wrapping
    TextAlign align = TextAlign::Left;
    float lineSpacing = 1.0f;          ///< line advance as a multiple of the font's own
};

/// A text laid out in a style without drawing it: exactly the picture Render makes.
struct TextLayout {
    std::vector<std::string> lines;    ///< after line breaks and wrapping, in reading order
    std::vector<int> lineWidths;       ///< pixels of each line, outline not included
    int width = 0, height = 0;         ///< of the picture, outline included; 0 for an empty text
    int inkTop = 0, inkBottom = 0;     ///< rows of the picture the glyphs cover, [top, bottom)
    std::u32string missing;            ///< characters the fonts in use have no glyph for (drawn as boxes), each once
    bool fontFound = true;             ///< false when no font at all is available
};

class TextRasterizer {
public:
    /// The text drawn white-on-transparent in its colour (ARGB8888, caller frees), or none for an empty
    /// text or when no font is available.
    static SDL_Surface* Render(const std::string& text, const TextStyle& style);
    /// The lines and sizes Render would produce, and the glyphs it would draw as boxes.
    static TextLayout Measure(const std::string& text, const TextStyle& style);

    /// Lines of `text`: explicit line breaks, then greedy wrapping at spaces and around CJK characters so
    /// no line is wider than `maxWidth` (a word longer than that keeps a line of its own).
    static std::vector<std::string> WrapLines(const std::string& text, int maxWidth,
                                              const std::function<int(const std::string&)>& measure);
};

}  // namespace engine
