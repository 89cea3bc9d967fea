// Text pictures through SDL_ttf: each line is split into direction runs (Arabic through the Arabic
// face, the rest through the CJK face), drawn run by run and laid together.
#include "engine/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/render/BidiText.h"
#include "engine/render/FontLibrary.h"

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
    TTF_Font* base = nullptr;
    TTF_Font* arabic = nullptr;
    TTF_Font* baseOutline = nullptr;
    TTF_Font* arabicOutline = nullptr;
};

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

SDL_Surface* TextRasterizer::Render(const std::string& text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    FontLibrary& lib = FontLibrary::Get();
    const int size = std::clamp(style.pixelSize, 4, 512);
    const int outline = std::clamp(style.outline, 0, 64);
    FontFace face = lib.CjkFaceFor(text);
    Fonts f;
    f.base = lib.Font(face, style.bold, size);
    if (!f.base) return nullptr;
    const bool hasRtl = bidi::ContainsRtl(text);
    if (hasRtl) f.arabic = lib.Font(FontFace::Arabic, style.bold, size);
    if (!f.arabic) f.arabic = f.base;
    if (outline > 0) {
        f.baseOutline = lib.Font(face, style.bold, size, outline);
        f.arabicOutline = hasRtl ? lib.Font(FontFace::Arabic, style.bold, size, outline) : nullptr;
        if (!f.arabicOutline) f.arabicOutline = f.baseOutline;
    }
    const bool shaping = lib.HasShaping();
    auto runText = [&](const TextRun& r) { return r.rtl && !shaping ? bidi::ShapeArabicFallback(r.text) : r.text; };
    auto measure = [&](const std::string& s) {
        int w = 0, h = 0;
        TTF_Font* font = bidi::ContainsRtl(s) ? f.arabic : f.base;
        std::string shown = bidi::ContainsRtl(s) && !shaping ? bidi::ShapeArabicFallback(s) : s;
        if (TTF_SizeUTF8(font, shown.c_str(), &w, &h) != 0) return 0;
        return w;
    };
    std::vector<std::string> lines = WrapLines(text, style.maxWidth > 0 ? std::max(1, style.maxWidth - 2 * outline) : 0, measure);

    const SDL_Color fillColor = ToSdl(style.color);
    const SDL_Color outlineColor = ToSdl(style.outlineColor);
    const int lineSkip = TTF_FontLineSkip(f.base);
    // The baseline sits low enough for the tallest face in use.
    const int lineAscent = std::max(TTF_FontAscent(f.base), hasRtl ? TTF_FontAscent(f.arabic) : 0);
    int lineBottom = lineAscent - TTF_FontAscent(f.base) + TTF_FontHeight(f.base);
    if (hasRtl) lineBottom = std::max(lineBottom, lineAscent - TTF_FontAscent(f.arabic) + TTF_FontHeight(f.arabic));

    struct Line {
        std::vector<RunPicture> runs;
        int width = 0;
    };
    std::vector<Line> laid(lines.size());
    int maxWidth = 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::vector<TextRun> runs = hasRtl ? bidi::VisualRuns(lines[i]) : std::vector<TextRun>{{lines[i], false}};
        for (const TextRun& r : runs) {
            std::string shown = runText(r);
            if (shown.empty()) continue;
            RunPicture pic;
            pic.ascent = TTF_FontAscent(r.rtl ? f.arabic : f.base);
            pic.fill = TTF_RenderUTF8_Blended(r.rtl ? f.arabic : f.base, shown.c_str(), fillColor);
            if (!pic.fill) continue;
            if (outline > 0) pic.outline = TTF_RenderUTF8_Blended(r.rtl ? f.arabicOutline : f.baseOutline, shown.c_str(), outlineColor);
            laid[i].width += pic.fill->w;
            laid[i].runs.push_back(pic);
        }
        maxWidth = std::max(maxWidth, laid[i].width);
    }
    const int W = maxWidth + 2 * outline;
    const int H = static_cast<int>(lines.size() - 1) * lineSkip + lineBottom + 2 * outline;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, W, std::max(H, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        Log::Error(std::string("cannot make a text picture: ") + SDL_GetError());
    } else {
        SDL_FillRect(out, nullptr, 0);
    }
    for (std::size_t i = 0; i < laid.size(); ++i) {
        int x = style.align == TextAlign::Left ? 0 : style.align == TextAlign::Right ? maxWidth - laid[i].width : (maxWidth - laid[i].width) / 2;
        int y = static_cast<int>(i) * lineSkip;
        for (RunPicture& pic : laid[i].runs) {
            if (out) {
                // Fonts with an outline draw glyphs 'outline' pixels further right and down.
                int ry = y + lineAscent - pic.ascent;
                if (pic.outline) CompositeOver(out, pic.outline, x, ry);
                CompositeOver(out, pic.fill, x + outline, ry + outline);
            }
            x += pic.fill->w;
            SDL_FreeSurface(pic.fill);
            if (pic.outline) SDL_FreeSurface(pic.outline);
        }
    }
    return out;
}

}  // namespace engine
