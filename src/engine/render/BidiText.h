// Right-to-left text support: splitting a line into runs of one direction in display order, and a
// fallback Arabic shaper (contextual letter forms, reversed) for a text library without shaping.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextRun {
    std::string text;  ///< in logical (reading) order
    bool rtl = false;
};

namespace bidi {

std::vector<char32_t> DecodeUtf8(std::string_view text);
std::string EncodeUtf8(const std::vector<char32_t>& codepoints);

bool IsRtlLetter(char32_t c);        ///< Arabic and Hebrew letters
bool ContainsRtl(std::string_view text);
bool IsCjkBreakable(char32_t c);     ///< Han, kana and full-width forms: a line may break around them

/// Whether the line reads right to left (its first strong letter is right-to-left).
bool IsRtlParagraph(std::string_view line);
/// Runs of one direction, ordered left to right as they appear on screen. Spaces and punctuation
/// take the direction around them, or the paragraph's at a direction change; digits run left to right.
std::vector<TextRun> VisualRuns(std::string_view line);

/// Arabic letters turned into their presentation forms by their neighbours (with the lam-alef
/// ligatures), and the result reversed into display order. Other characters pass through unchanged.
std::string ShapeArabicFallback(std::string_view run);

}  // namespace bidi
}  // namespace engine
