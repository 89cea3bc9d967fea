// Text pictures through SDL_ttf: each line is split into direction runs (Arabic through the Arabic
// face, the rest through the CJK face), drawn run by run and laid together.
#include "engine/render/TextRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/render/BidiText.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TtfLibrary.h"

namespace engine {
namespace {

SDL_Color ToSdl(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), 255};
}

// Non-premultiplied "over": the glyph edges keep their colour on a transparent picture.
void CompositeOver(SDL_Surface* dst, SDL_Surface* src, int ox, int oy) {
    SDL_Surface* s = src;
    if (src->format->format != SDL_PIXELFORMAT_ARGB8888) s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return;
    SDL_LockSurface(dst);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        int dy = y + oy;
        if (dy < 0 || dy >= dst->h) continue;
        const Uint32* srow = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        Uint32* drow = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
        for (int x = 0; x < s->w; ++x) {
            int dx = x + ox;
            if (dx < 0 || dx >= dst->w) continue;
            Uint32 sp = srow[x];
            Uint32 sa = sp >> 24;
            if (sa == 0) continue;
            Uint32 dp = drow[dx];
            Uint32 da = dp >> 24;
            if (sa == 255 || da == 0) {
                drow[dx] = sp;
                continue;
            }
            // out = s*sa + d*da*(1-sa), divided by the resulting alpha
            Uint32 dw = da * (255 - sa) / 255;
            Uint32 oa = sa + dw;
            auto mix = [&](int shift) {
                Uint32 sc = (sp >> shift) & 0xFF, dc = (dp >> shift) & 0xFF;
                return ((sc * sa + dc * dw) / oa) & 0xFF;
            };
            drow[dx] = (oa << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
        }
    }
    SDL_UnlockSurface(s);
    SDL_UnlockSurface(dst);
    if (s != src) SDL_FreeSurface(s);
}

struct Fonts {
    const TtfLibrary* ttf = nullptr;  ///< open whenever a font is
    TTF_Font* base = nullptr;
    TTF_Font* arabic = nullptr;
    TTF_Font* baseOutline = nullptr;
    TTF_Font* arabicOutline = nullptr;
};

// One run of one face, as it is handed to the text library.
struct LaidRun {
    std::string shown;               ///< after the fallback shaper where there is no HarfBuzz
    TTF_Font* font = nullptr;
    TTF_Font* outlineFont = nullptr;
    bool rtl = false;
};

// Everything drawing and measuring share: the fonts, the lines and their runs, the line metrics.
struct Prepared {
    Fonts f;
    int outline = 0;
    bool shaping = false;  ///< the text library shapes runs itself (HarfBuzz)
    int lineStep = 0;    ///< pixels from one line's top to the next one's
    int lineAscent = 0;  ///< baseline below the line's top
    int lineBottom = 0;  ///< bottom of a line's box below its top
    std::vector<std::string> lines;
    std::vector<std::vector<LaidRun>> runs;
};

// Characters that draw nothing by design, so a font need not have them.
bool DrawsNothing(char32_t c) {
    return c < 0x20 || c == 0x7F || c == ' ' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202F) || (c >= 0x2060 && c <= 0x206F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

// The glyph a bracket takes in right-to-left text (the shaper mirrors only the runs it shapes).
char32_t Mirrored(char32_t c) {
    switch (c) {
        case '(': return ')';
        case ')': return '(';
        case '[': return ']';
        case ']': return '[';
        case '{': return '}';
        case '}': return '{';
        case '<': return '>';
        case '>': return '<';
        default: return c;
    }
}

// A direction run drawn with its face, except for characters only the other face has (the Arabic
// face has no "+", say): those go into runs of their own, so they are drawn rather than boxed.
void SplitByFont(const TextRun& r, const Fonts& f, bool shaping, std::vector<LaidRun>& out) {
    const std::string shown = r.rtl && !shaping ? bidi::ShapeArabicFallback(r.text) : r.text;
    if (shown.empty()) return;
    TTF_Font* own = r.rtl ? f.arabic : f.base;
    TTF_Font* other = r.rtl ? f.base : f.arabic;
    std::vector<std::pair<TTF_Font*, std::vector<char32_t>>> parts;
    for (char32_t c : bidi::DecodeUtf8(shown)) {
        TTF_Font* font = own;
        if (other != own && !DrawsNothing(c) && !f.ttf->GlyphIsProvided32(own, c) && f.ttf->GlyphIsProvided32(other, c)) font = other;
        else if (DrawsNothing(c) && !parts.empty()) font = parts.back().first;  // spaces stay with their neighbours
        if (parts.empty() || parts.back().first != font) parts.push_back({font, {}});
        parts.back().second.push_back(c);
    }
    // A shaped right-to-left run is in reading order and each part is shaped right to left by itself,
    // so the parts go on screen in reverse; the borrowed characters are neutrals (signs, punctuation)
    // and read right to left with it. The fallback shaper's text is in display order already.
    const bool reverse = r.rtl && shaping && parts.size() > 1;
    if (reverse) std::reverse(parts.begin(), parts.end());
    for (auto& [font, cps] : parts) {
        if (r.rtl && shaping && font != own) {
            if (reverse) std::reverse(cps.begin(), cps.end());
            for (char32_t& c : cps) c = Mirrored(c);
        }
        LaidRun run;
        run.shown = bidi::EncodeUtf8(cps);
        run.font = font;
        run.outlineFont = font == f.arabic ? f.arabicOutline : f.baseOutline;
        run.rtl = r.rtl && font == f.arabic;
        out.push_back(std::move(run));
    }
}

bool Prepare(const std::string& text, const TextStyle& style, Prepared& p) {
    FontLibrary& lib = FontLibrary::Get();
    lib.StartUse();  // the fonts below stay open until this text is done
    const int size = std::clamp(style.pixelSize, 4, 512);
    p.outline = std::clamp(style.outline, 0, 64);
    FontFace face = lib.CjkFaceFor(text);
    Fonts& f = p.f;
    f.base = lib.Font(face, style.bold, size);
    if (!f.base) return false;
    f.ttf = TtfLibrary::Get();
    const TtfLibrary& ttf = *f.ttf;
    const bool hasRtl = bidi::ContainsRtl(text);
    if (hasRtl) f.arabic = lib.Font(FontFace::Arabic, style.bold, size);
    if (!f.arabic) f.arabic = f.base;
    if (p.outline > 0) {
        f.baseOutline = lib.Font(face, style.bold, size, p.outline);
        f.arabicOutline = hasRtl ? lib.Font(FontFace::Arabic, style.bold, size, p.outline) : nullptr;
        if (!f.arabicOutline) f.arabicOutline = f.baseOutline;
    }
    const bool shaping = p.shaping = lib.HasShaping();
    auto measure = [&](const std::string& s) {
        int w = 0, h = 0;
        TTF_Font* font = bidi::ContainsRtl(s) ? f.arabic : f.base;
        std::string shown = bidi::ContainsRtl(s) && !shaping ? bidi::ShapeArabicFallback(s) : s;
        if (ttf.SizeUTF8(font, shown.c_str(), &w, &h) != 0) return 0;
        return w;
    };
    p.lines = TextRasterizer::WrapLines(text, style.maxWidth > 0 ? std::max(1, style.maxWidth - 2 * p.outline) : 0, measure);

    const int lineSkip = ttf.FontLineSkip(f.base);
    p.lineStep = static_cast<int>(std::lround(lineSkip * std::max(0.0f, style.lineSpacing)));
    // The baseline sits low enough for the tallest face in use.
    p.lineAscent = std::max(ttf.FontAscent(f.base), hasRtl ? ttf.FontAscent(f.arabic) : 0);
    p.lineBottom = p.lineAscent - ttf.FontAscent(f.base) + ttf.FontHeight(f.base);
    if (hasRtl) p.lineBottom = std::max(p.lineBottom, p.lineAscent - ttf.FontAscent(f.arabic) + ttf.FontHeight(f.arabic));

    p.runs.resize(p.lines.size());
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
        std::vector<TextRun> runs = hasRtl ? bidi::VisualRuns(p.lines[i]) : std::vector<TextRun>{{p.lines[i], false}};
        for (const TextRun& r : runs) SplitByFont(r, f, shaping, p.runs[i]);
    }
    return true;
}

// Rows a run's glyphs cover, as heights above the baseline: [bottom, top). Shaped right-to-left
// runs take other letter forms than their characters' own glyphs, so they are drawn and looked at.
bool InkRows(const TtfLibrary& ttf, const LaidRun& run, bool shaping, int& top, int& bottom) {
    top = std::numeric_limits<int>::min();
    bottom = std::numeric_limits<int>::max();
    if (run.rtl && shaping) {
        SDL_Surface* s = ttf.RenderUTF8_Solid(run.font, run.shown.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return false;
        const int ascent = ttf.FontAscent(run.font);
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
            if (std::any_of(row, row + s->w, [](Uint8 v) { return v != 0; })) {
                top = std::max(top, ascent - y);
                bottom = std::min(bottom, ascent - y - 1);
            }
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    } else {
        for (char32_t c : bidi::DecodeUtf8(run.shown)) {
            if (DrawsNothing(c)) continue;
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            if (ttf.GlyphMetrics32(run.font, c, &minx, &maxx, &miny, &maxy, &advance) != 0 || maxy <= miny) continue;
            top = std::max(top, maxy);
            bottom = std::min(bottom, miny);
        }
    }
    return top > bottom;
}

int PictureHeight(const Prepared& p) {
    return static_cast<int>(p.lines.size() - 1) * p.lineStep + p.lineBottom + 2 * p.outline;
}

int LineX(TextAlign align, int maxWidth, int lineWidth) {
    return align == TextAlign::Left ? 0 : align == TextAlign::Right ? maxWidth - lineWidth : (maxWidth - lineWidth) / 2;
}

struct RunPicture {
    SDL_Surface* fill = nullptr;
    SDL_Surface* outline = nullptr;
    int ascent = 0;  ///< of the run's font: runs of different faces share one baseline
};

}  // namespace

std::vector<std::string> TextRasterizer::WrapLines(const std::string& text, int maxWidth,
                                                   const std::function<int(const std::string&)>& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::vector<std::string> paragraphs;
    while (true) {
        std::size_t nl = text.find('\n', start);
        std::string p = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!p.empty() && p.back() == '\r') p.pop_back();
        paragraphs.push_back(std::move(p));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    for (const std::string& para : paragraphs) {
        if (maxWidth <= 0 || para.empty()) {
            lines.push_back(para);
            continue;
        }
        // Tokens: runs of spaces, single CJK characters, and words.
        std::vector<std::string> tokens;
        std::vector<bool> isSpace;
        std::vector<char32_t> cps = bidi::DecodeUtf8(para);
        std::vector<char32_t> word;
        auto flush = [&] {
            if (!word.empty()) {
                tokens.push_back(bidi::EncodeUtf8(word));
                isSpace.push_back(false);
                word.clear();
            }
        };
        for (std::size_t i = 0; i < cps.size(); ++i) {
            char32_t c = cps[i];
            if (c == ' ' || c == '\t') {
                flush();
                std::vector<char32_t> sp{c};
                while (i + 1 < cps.size() && (cps[i + 1] == ' ' || cps[i + 1] == '\t')) sp.push_back(cps[++i]);
                tokens.push_back(bidi::EncodeUtf8(sp));
                isSpace.push_back(true);
            } else if (bidi::IsCjkBreakable(c)) {
                flush();
                tokens.push_back(bidi::EncodeUtf8({c}));
                isSpace.push_back(false);
            } else {
                word.push_back(c);
            }
        }
        flush();
        std::string line;
        int width = 0;
        std::string pendingSpace;
        int pendingSpaceWidth = 0;
        for (std::size_t t = 0; t < tokens.size(); ++t) {
            int w = measure(tokens[t]);
            if (isSpace[t]) {
                pendingSpace = tokens[t];
                pendingSpaceWidth = w;
                continue;
            }
            if (!line.empty() && width + pendingSpaceWidth + w > maxWidth) {
                lines.push_back(line);
                line = tokens[t];
                width = w;
            } else {
                line += pendingSpace;  // spaces at the start of a paragraph stay, at a wrap they go
                width += pendingSpaceWidth;
                line += tokens[t];
                width += w;
            }
            pendingSpace.clear();
            pendingSpaceWidth = 0;
        }
        lines.push_back(line);
    }
    return lines;
}

TextLayout TextRasterizer::Measure(const std::string& text, const TextStyle& style) {
    TextLayout out;
    if (text.empty()) return out;
    Prepared p;
    if (!Prepare(text, style, p)) {
        out.fontFound = false;
        return out;
    }
    out.lines = p.lines;
    const TtfLibrary& ttf = *p.f.ttf;
    int maxWidth = 1;
    int inkTop = std::numeric_limits<int>::max(), inkBottom = std::numeric_limits<int>::min();
    for (std::size_t i = 0; i < p.runs.size(); ++i) {
        int lineWidth = 0;
        const int baseline = static_cast<int>(i) * p.lineStep + p.lineAscent;
        for (const LaidRun& run : p.runs[i]) {
            int w = 0, h = 0;
            if (ttf.SizeUTF8(run.font, run.shown.c_str(), &w, &h) == 0) lineWidth += w;
            for (char32_t c : bidi::DecodeUtf8(run.shown))
                if (!DrawsNothing(c) && !ttf.GlyphIsProvided32(run.font, c) && out.missing.find(c) == std::u32string::npos)
                    out.missing += c;
            int top = 0, bottom = 0;
            if (InkRows(ttf, run, p.shaping, top, bottom)) {
                inkTop = std::min(inkTop, baseline - top);
                inkBottom = std::max(inkBottom, baseline - bottom);
            }
        }
        out.lineWidths.push_back(lineWidth);
        maxWidth = std::max(maxWidth, lineWidth);
    }
    out.width = maxWidth + 2 * p.outline;
    out.height = std::max(PictureHeight(p), 1);
    if (inkTop <= inkBottom) {
        // The fill is drawn `outline` pixels in, and the outline reaches that far around it.
        out.inkTop = std::max(0, inkTop);
        out.inkBottom = std::min(out.height, inkBottom + 2 * p.outline);
    }
    return out;
}

SDL_Surface* TextRasterizer::Render(const std::string& text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    Prepared p;
    if (!Prepare(text, style, p)) return nullptr;
    const SDL_Color fillColor = ToSdl(style.color);
    const SDL_Color outlineColor = ToSdl(style.outlineColor);
    const TtfLibrary& ttf = *p.f.ttf;

    struct Line {
        std::vector<RunPicture> runs;
        int width = 0;
    };
    std::vector<Line> laid(p.lines.size());
    int maxWidth = 1;
    for (std::size_t i = 0; i < p.runs.size(); ++i) {
        for (const LaidRun& run : p.runs[i]) {
            RunPicture pic;
            pic.ascent = ttf.FontAscent(run.font);
            pic.fill = ttf.RenderUTF8_Blended(run.font, run.shown.c_str(), fillColor);
            if (!pic.fill) continue;
            if (p.outline > 0) pic.outline = ttf.RenderUTF8_Blended(run.outlineFont, run.shown.c_str(), outlineColor);
            laid[i].width += pic.fill->w;
            laid[i].runs.push_back(pic);
        }
        maxWidth = std::max(maxWidth, laid[i].width);
    }
    const int W = maxWidth + 2 * p.outline;
    const int H = PictureHeight(p);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, W, std::max(H, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        Log::Error(std::string("cannot make a text picture: ") + SDL_GetError());
    } else {
        SDL_FillRect(out, nullptr, 0);
    }
    for (std::size_t i = 0; i < laid.size(); ++i) {
        int x = LineX(style.align, maxWidth, laid[i].width);
        int y = static_cast<int>(i) * p.lineStep;
        for (RunPicture& pic : laid[i].runs) {
            if (out) {
                // Fonts with an outline draw glyphs 'outline' pixels further right and down.
                int ry = y + p.lineAscent - pic.ascent;
                if (pic.outline) CompositeOver(out, pic.outline, x, ry);
                CompositeOver(out, pic.fill, x + p.outline, ry + p.outline);
            }
            x += pic.fill->w;
            SDL_FreeSurface(pic.fill);
            if (pic.outline) SDL_FreeSurface(pic.outline);
        }
    }
    return out;
}

}  // namespace engine
