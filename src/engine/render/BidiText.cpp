// A small subset of the bidirectional algorithm that the game's texts need (one embedding level,
// Arabic words with numbers), and the classic presentation-form shaping used when no shaper exists.
#include "engine/render/BidiText.h"

#include <algorithm>

namespace engine::bidi {
namespace {

// Splits a UTF-8 line into runs of one direction in screen order and, separately, turns Arabic
// letters into joined presentation forms. Both paths decode to code points first, work on those
// and encode again at the end. VisualRuns classifies each character, settles the neutral ones from
// their surroundings, groups equal directions and flips the run order for a right-to-left
// paragraph, leaving the text inside a run in reading order. ShapeArabicFallback reverses
// everything it is given, so it should get one right-to-left run at a time. The functions share
// constant tables only and keep no state between calls.
enum class Dir { Ltr, Rtl, Neutral };

bool IsArabicDigit(char32_t c) { return (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9); }

// Every ASCII character that is neither a letter nor a digit counts, so spaces, brackets and
// control characters have no direction of their own.
bool IsNeutral(char32_t c) {
    if (c < 0x80) return !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
    return (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) || c == 0x00A0 || c == 0x060C || c == 0x061B ||
           c == 0x061F || c == 0x06D4;
}

// Digits come out as Ltr just like Latin letters, so a caller that treats numbers as weak must
// test IsDigitLike first, as IsRtlParagraph does.
Dir Classify(char32_t c) {
    if (IsArabicDigit(c)) return Dir::Ltr;  // numbers read left to right inside Arabic text
    if (IsRtlLetter(c)) return Dir::Rtl;
    if (IsNeutral(c)) return Dir::Neutral;
    return Dir::Ltr;
}

bool IsDigitLike(char32_t c) { return (c >= '0' && c <= '9') || IsArabicDigit(c); }

// Forms of U+0621..U+064A: isolated, final, initial, medial (0: that form does not exist).
struct Forms {
    char32_t isolated, final, initial, medial;
};
// Indexed by code point minus 0x0621, so the order and the empty rows for 063B..063F must stay:
// 0x0628 - 0x0621 = 7 picks beh.
constexpr Forms kForms[] = {
    {0xFE80, 0, 0, 0},                   // 0621 hamza
    {0xFE81, 0xFE82, 0, 0},              // 0622 alef madda
    {0xFE83, 0xFE84, 0, 0},              // 0623 alef hamza above
    {0xFE85, 0xFE86, 0, 0},              // 0624 waw hamza
    {0xFE87, 0xFE88, 0, 0},              // 0625 alef hamza below
    {0xFE89, 0xFE8A, 0xFE8B, 0xFE8C},    // 0626 yeh hamza
    {0xFE8D, 0xFE8E, 0, 0},              // 0627 alef
    {0xFE8F, 0xFE90, 0xFE91, 0xFE92},    // 0628 beh
    {0xFE93, 0xFE94, 0, 0},              // 0629 teh marbuta
    {0xFE95, 0xFE96, 0xFE97, 0xFE98},    // 062A teh
    {0xFE99, 0xFE9A, 0xFE9B, 0xFE9C},    // 062B theh
    {0xFE9D, 0xFE9E, 0xFE9F, 0xFEA0},    // 062C jeem
    {0xFEA1, 0xFEA2, 0xFEA3, 0xFEA4},    // 062D hah
    {0xFEA5, 0xFEA6, 0xFEA7, 0xFEA8},    // 062E khah
    {0xFEA9, 0xFEAA, 0, 0},              // 062F dal
    {0xFEAB, 0xFEAC, 0, 0},              // 0630 thal
    {0xFEAD, 0xFEAE, 0, 0},              // 0631 reh
    {0xFEAF, 0xFEB0, 0, 0},              // 0632 zain
    {0xFEB1, 0xFEB2, 0xFEB3, 0xFEB4},    // 0633 seen
    {0xFEB5, 0xFEB6, 0xFEB7, 0xFEB8},    // 0634 sheen
    {0xFEB9, 0xFEBA, 0xFEBB, 0xFEBC},    // 0635 sad
    {0xFEBD, 0xFEBE, 0xFEBF, 0xFEC0},    // 0636 dad
    {0xFEC1, 0xFEC2, 0xFEC3, 0xFEC4},    // 0637 tah
    {0xFEC5, 0xFEC6, 0xFEC7, 0xFEC8},    // 0638 zah
    {0xFEC9, 0xFECA, 0xFECB, 0xFECC},    // 0639 ain
    {0xFECD, 0xFECE, 0xFECF, 0xFED0},    // 063A ghain
    {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},  // 063B..063F
    {0x0640, 0x0640, 0x0640, 0x0640},    // 0640 tatweel
    {0xFED1, 0xFED2, 0xFED3, 0xFED4},    // 0641 feh
    {0xFED5, 0xFED6, 0xFED7, 0xFED8},    // 0642 qaf
    {0xFED9, 0xFEDA, 0xFEDB, 0xFEDC},    // 0643 kaf
    {0xFEDD, 0xFEDE, 0xFEDF, 0xFEE0},    // 0644 lam
    {0xFEE1, 0xFEE2, 0xFEE3, 0xFEE4},    // 0645 meem
    {0xFEE5, 0xFEE6, 0xFEE7, 0xFEE8},    // 0646 noon
    {0xFEE9, 0xFEEA, 0xFEEB, 0xFEEC},    // 0647 heh
    {0xFEED, 0xFEEE, 0, 0},              // 0648 waw
    {0xFEEF, 0xFEF0, 0, 0},              // 0649 alef maksura
    {0xFEF1, 0xFEF2, 0xFEF3, 0xFEF4},    // 064A yeh
};

// Null for anything outside the table and for its empty rows, which are known by a zero isolated
// form. Code point 0, used below for "no neighbour", gives null too.
const Forms* FormsOf(char32_t c) {
    if (c < 0x0621 || c > 0x064A) return nullptr;
    const Forms* f = &kForms[c - 0x0621];
    return f->isolated ? f : nullptr;
}

// Vowel marks and similar signs sit on a letter and must not break the join between the letters
// either side.
bool IsTransparent(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }
// Having an initial form is the test. Alef has none, so the letter after it starts afresh.
bool JoinsForward(char32_t c) { const Forms* f = FormsOf(c); return f && f->initial; }  // connects to the next letter
// Whether a letter can be joined from the one before it; hamza has only an isolated form.
bool Joins(char32_t c) { return FormsOf(c) != nullptr && c != 0x0621; }

// Lam followed by an alef: the ligature (isolated, final), or none.
std::pair<char32_t, char32_t> LamAlef(char32_t alef) {
    switch (alef) {
        case 0x0622: return {0xFEF5, 0xFEF6};
        case 0x0623: return {0xFEF7, 0xFEF8};
        case 0x0625: return {0xFEF9, 0xFEFA};
        case 0x0627: return {0xFEFB, 0xFEFC};
        default: return {0, 0};
    }
}

}  // namespace

// The lead byte gives the length and each following byte adds six bits: D8 A7 becomes 0x18 << 6 |
// 0x27 = 0x0627. Broken input never stops decoding.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // Also catches a sequence cut off by the end of the text, before its missing bytes are
        // read. Only one byte is skipped, so a trailing E2 82 yields two replacement characters.
        if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
            out.push_back(0xFFFD);  // broken byte: one replacement character, go on
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc >> 6) != 0x2) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

std::string EncodeUtf8(const std::vector<char32_t>& cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t c : cps) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Tests whole blocks, so Arabic vowel marks count as well and stay in the same run as their
// letter.
bool IsRtlLetter(char32_t c) {
    if (IsArabicDigit(c)) return false;
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool ContainsRtl(std::string_view text) {
    for (char32_t c : DecodeUtf8(text))
        if (IsRtlLetter(c)) return true;
    return false;
}

// Hangul syllables lie outside these ranges.
bool IsCjkBreakable(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

bool IsRtlParagraph(std::string_view line) {
    for (char32_t c : DecodeUtf8(line)) {
        if (IsDigitLike(c)) continue;  // numbers are weak: they do not set the direction
        Dir d = Classify(c);
        if (d != Dir::Neutral) return d == Dir::Rtl;
    }
    // Empty lines and lines of only digits and neutrals read left to right.
    return false;
}

std::vector<TextRun> VisualRuns(std::string_view line) {
    std::vector<char32_t> cps = DecodeUtf8(line);
    const bool rtlPara = IsRtlParagraph(line);
    const Dir para = rtlPara ? Dir::Rtl : Dir::Ltr;
    std::vector<Dir> dirs(cps.size());
    for (std::size_t i = 0; i < cps.size(); ++i) dirs[i] = Classify(cps[i]);
    // Neutrals between two strong letters of one direction take it; otherwise the paragraph's.
    for (std::size_t i = 0; i < cps.size();) {
        if (dirs[i] != Dir::Neutral) { ++i; continue; }
        std::size_t j = i;
        while (j < cps.size() && dirs[j] == Dir::Neutral) ++j;
        // The entry before i is already settled, and the line's edges count as the paragraph's
        // direction. In "12:30" both sides are Ltr, so the colon keeps the number whole; a space
        // between an Arabic word and a number takes the paragraph's direction.
        Dir before = i > 0 ? dirs[i - 1] : para;
        Dir after = j < cps.size() ? dirs[j] : para;
        Dir d = before == after ? before : para;
        for (std::size_t k = i; k < j; ++k) dirs[k] = d;
        i = j;
    }
    std::vector<TextRun> runs;
    for (std::size_t i = 0; i < cps.size();) {
        std::size_t j = i;
        while (j < cps.size() && dirs[j] == dirs[i]) ++j;
        // j is past i here, so no run is empty; an empty line gives no runs.
        runs.push_back({EncodeUtf8(std::vector<char32_t>(cps.begin() + static_cast<long>(i), cps.begin() + static_cast<long>(j))),
                        dirs[i] == Dir::Rtl});
        i = j;
    }
    // Only the order of the runs changes: Arabic word, then "12" becomes "12", then the word.
    if (rtlPara) std::reverse(runs.begin(), runs.end());
    return runs;
}

std::string ShapeArabicFallback(std::string_view run) {
    std::vector<char32_t> in = DecodeUtf8(run);
    std::vector<char32_t> shaped;
    shaped.reserve(in.size());
    // Looks at the unshaped input, so after a lam-alef ligature the previous letter is still the
    // alef, which does not join forward.
    auto prevLetter = [&](std::size_t i) -> char32_t {
        while (i > 0) {
            --i;
            if (!IsTransparent(in[i])) return in[i];
        }
        return 0;
    };
    auto nextIndex = [&](std::size_t i) -> std::size_t {
        for (++i; i < in.size(); ++i)
            if (!IsTransparent(in[i])) return i;
        return in.size();
    };
    for (std::size_t i = 0; i < in.size(); ++i) {
        char32_t c = in[i];
        const Forms* f = FormsOf(c);
        if (!f) {
            shaped.push_back(c);
            continue;
        }
        // A join needs both sides: the previous letter must reach forward and this one must have a
        // final form.
        bool joinPrev = JoinsForward(prevLetter(i)) && f->final;
        std::size_t ni = nextIndex(i);
        char32_t next = ni < in.size() ? in[ni] : 0;
        if (c == 0x0644) {
            auto lig = LamAlef(next);
            if (lig.first) {
                shaped.push_back(joinPrev ? lig.second : lig.first);
                for (std::size_t k = i + 1; k < ni; ++k) shaped.push_back(in[k]);  // marks on the lam
                // Moves to the alef, which the loop's increment then steps over, as the ligature
                // already stands for it.
                i = ni;
                continue;
            }
        }
        bool joinNext = f->initial && Joins(next);
        // Beh, alef, beh gives initial 0xFE91, final 0xFE8E, then isolated 0xFE8F, because alef
        // does not connect onward.
        char32_t form = joinPrev && joinNext ? f->medial : joinPrev ? f->final : joinNext ? f->initial : f->isolated;
        shaped.push_back(form ? form : f->isolated);
    }
    // Display order: reverse by clusters so marks stay after their letter.
    std::vector<std::vector<char32_t>> clusters;
    for (char32_t c : shaped) {
        // A mark with no letter before it starts a cluster of its own.
        if (IsTransparent(c) && !clusters.empty()) clusters.back().push_back(c);
        else clusters.push_back({c});
    }
    std::reverse(clusters.begin(), clusters.end());
    std::vector<char32_t> out;
    for (auto& cl : clusters) out.insert(out.end(), cl.begin(), cl.end());
    return EncodeUtf8(out);
}

}  // namespace engine::bidi
