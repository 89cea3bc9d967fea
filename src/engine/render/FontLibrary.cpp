// Font discovery in the game's font folder, then with fontconfig (by family name, with fallbacks), opened through SDL_ttf; both are
// loaded when the first font is asked for.
#include "engine/render/FontLibrary.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "engine/Log.h"
#include "engine/render/BidiText.h"
#include "engine/render/FontconfigLibrary.h"
#include "engine/render/TtfLibrary.h"

namespace engine {
namespace {

// Turns a face, weight, pixel size and outline into an open SDL_ttf font in two steps: the face is
// resolved to a file, and that file is opened or an already open font is set anew. Resolving goes
// from the game's folder to named families in fontconfig, then to its best offer for the language,
// then to two fixed paths, and keeps the answer, a failure included, until the folder changes.
// Init comes before both steps and remembers its outcome. Each open font carries the number of the
// piece of work that last asked for it, so that eviction and resizing pass over fonts still in
// use.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Best choice first. The CJK variants share their characters and differ in the regional forms they
// show by default, so a neighbour's variant still beats a font without ideographs.
std::vector<std::string> Families(FontFace face) {
    switch (face) {
        case FontFace::Japanese: return {"Noto Sans CJK JP", "Noto Sans CJK SC", "Noto Sans CJK KR", "Noto Sans"};
        case FontFace::Korean: return {"Noto Sans CJK KR", "Noto Sans CJK SC", "Noto Sans CJK JP", "Noto Sans"};
        case FontFace::Arabic: return {"Noto Sans Arabic", "Noto Naskh Arabic", "Noto Kufi Arabic", "Noto Sans Arabic UI"};
        default: return {"Noto Sans CJK SC", "Noto Sans CJK JP", "Noto Sans CJK TC", "Noto Sans"};
    }
}

// What fontconfig offered. The weight is the one the font has, not the one asked for, so the
// caller can tell when bold must be synthesised.
struct Match {
    std::string file;
    int index = 0;
    int weight = FC_WEIGHT_REGULAR;
    bool familyMatches = false;
};

// Asks fontconfig for a family; `anyFamily` accepts whatever it offers instead (the last resort).
bool FindFont(const FontconfigLibrary& fc, const std::string& family, bool bold, const char* lang, Match& out) {
    FcPattern* pat = fc.PatternCreate();
    if (!family.empty()) fc.PatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (lang) fc.PatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    fc.PatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    fc.PatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
    fc.PatternAddBool(pat, FC_SCALABLE, FcTrue);
    // The user's rules and then the defaults have to be filled in before matching; FontMatch
    // expects a completed pattern.
    fc.ConfigSubstitute(nullptr, pat, FcMatchPattern);
    fc.DefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = fc.FontMatch(nullptr, pat, &result);
    fc.PatternDestroy(pat);
    // A match is the nearest font, not necessarily one of the family asked for, hence the
    // comparison of names below.
    if (!match) return false;
    bool ok = false;
    FcChar8* file = nullptr;
    if (fc.PatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        // The string belongs to the match pattern, so it is copied before that pattern is
        // destroyed.
        out.file = reinterpret_cast<const char*>(file);
        int index = 0, weight = FC_WEIGHT_REGULAR;
        fc.PatternGetInteger(match, FC_INDEX, 0, &index);
        fc.PatternGetInteger(match, FC_WEIGHT, 0, &weight);
        out.index = index;
        out.weight = weight;
        out.familyMatches = family.empty();
        FcChar8* fam = nullptr;
        // A font may list several family names, for instance localised ones. Any of them counts,
        // ignoring case, and the loop ends when the index passes the last.
        for (int i = 0; fc.PatternGetString(match, FC_FAMILY, i, &fam) == FcResultMatch; ++i)
            if (Lower(reinterpret_cast<const char*>(fam)) == Lower(family)) out.familyMatches = true;
        ok = true;
    }
    fc.PatternDestroy(match);
    return ok;
}

// A family's file in a font folder: the weight asked for, else the regular one drawn bold.
bool FindInFolder(const std::string& folder, const std::string& family, bool bold, std::string& file, bool& syntheticBold) {
    std::string stem = family;
    // Bold "Noto Sans CJK SC" is tried as NotoSansCJKSC-Bold.otf, then -Bold.ttf, then the two
    // -Regular names.
    stem.erase(std::remove(stem.begin(), stem.end(), ' '), stem.end());
    for (const char* weight : {bold ? "-Bold" : "-Regular", "-Regular"}) {
        for (const char* ext : {".otf", ".ttf"}) {
            std::error_code ec;
            auto path = std::filesystem::path(folder) / (stem + weight + ext);
            // The overload with an error code keeps an unreadable folder from throwing; it counts
            // as a missing file.
            if (std::filesystem::is_regular_file(path, ec)) {
                file = path.string();
                syntheticBold = bold && std::string(weight) == "-Regular";
                return true;
            }
        }
    }
    return false;
}

}  // namespace

FontLibrary& FontLibrary::Get() {
    static FontLibrary lib;
    return lib;
}

FontLibrary::~FontLibrary() { CloseAll(); }

bool FontLibrary::Init() {
    // Tried once: after a failure initOk_ stays false and later calls return it without logging
    // again.
    if (initTried_) return initOk_;
    initTried_ = true;
    ttf_ = TtfLibrary::Get();
    if (!ttf_) return false;  // why is logged
    // Starts SDL_ttf only when nothing else in the process has.
    if (ttf_->WasInit() == 0 && ttf_->Init() != 0) {
        Log::Error(std::string("the text library did not start: ") + TTF_GetError());
        return false;
    }
    // A font folder of the game's own is all it looks in (the browser has no fontconfig).
    if (!folder_.empty()) {
        initOk_ = true;
        return true;
    }
    fc_ = FontconfigLibrary::Get();
    // Missing fontconfig is no failure: fc_ stays null, and Resolve tests it before each use.
    if (fc_ && !fc_->Init()) fc_ = nullptr;
    if (!fc_) Log::Warning("fontconfig did not start; looking for fonts in the usual folders");
    initOk_ = true;
    return true;
}

bool FontLibrary::Available() {
    if (!Init()) return false;
    // The regular Chinese face serves as the probe, since its fallbacks end with any sans face at
    // all.
    return Resolve(FontFace::Chinese, false).found;
}

bool FontLibrary::HasShaping() {
    if (!Init()) return false;
    int major = 0, minor = 0, patch = 0;
    // SDL_ttf reports 0.0.0 when it was built without HarfBuzz.
    ttf_->GetHarfBuzzVersion(&major, &minor, &patch);
    return major > 0 || minor > 0 || patch > 0;
}

// The reference points into a std::map, so resolving further faces leaves it valid; SetFontFolder,
// which clears the map, does not.
const FontLibrary::Resolved& FontLibrary::Resolve(FontFace face, bool bold) {
    auto key = std::make_pair(static_cast<int>(face), bold);
    if (auto it = resolved_.find(key); it != resolved_.end()) return it->second;
    Resolved r;
    if (!folder_.empty()) {
        for (const std::string& family : Families(face)) {
            bool synthetic = false;
            if (FindInFolder(folder_, family, bold, r.file, synthetic)) {
                r = {r.file, 0, synthetic, true};
                break;
            }
        }
    }
    Match m;
    for (const std::string& family : Families(face)) {
        if (r.found) break;
        // Without the family check the first name would win with whatever font is nearest, and the
        // later names would never be tried. A bold request answered with a weight below demibold,
        // such as regular, is drawn bold artificially.
        if (fc_ && FindFont(*fc_, family, bold, nullptr, m) && m.familyMatches) {
            r = {m.file, m.index, bold && m.weight < FC_WEIGHT_DEMIBOLD, true};
            break;
        }
    }
    if (!r.found) {
        // Any installed face that covers the language, then any sans face at all.
        const char* lang = face == FontFace::Arabic ? "ar" : face == FontFace::Japanese ? "ja" : face == FontFace::Korean ? "ko" : "zh-cn";
        // Here the family is deliberately not checked: whatever fontconfig offers is taken.
        if (fc_ && (FindFont(*fc_, "", bold, lang, m) || FindFont(*fc_, "sans-serif", bold, nullptr, m)))
            r = {m.file, m.index, bold && m.weight < FC_WEIGHT_DEMIBOLD, true};
    }
    if (!r.found) {
        for (const char* path : {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
            std::error_code ec;
            if (std::filesystem::exists(path, ec)) {
                r = {path, 0, bold, true};
                break;
            }
        }
    }
    if (!r.found) Log::Error("no font found for the game's texts; install fonts-noto-cjk and fonts-noto-core");
    // A face that was not found is stored too, so its error is logged once and the search is not
    // repeated for every text.
    return resolved_.emplace(key, r).first->second;
}

std::string FontLibrary::FileOf(FontFace face, bool bold) {
    if (!Init()) return {};
    const Resolved& r = Resolve(face, bold);
    return r.found ? r.file : std::string();
}

FontFace FontLibrary::CjkFaceFor(const std::string& text) const {
    // The first kana or hangul decides, so a text of ideographs followed by kana is Japanese.
    // Ideographs alone are shared by the languages and fall through to the hint.
    for (char32_t c : bidi::DecodeUtf8(text)) {
        if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF)) return FontFace::Japanese;
        if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F)) return FontFace::Korean;
    }
    // Tests for a prefix, so "ja-JP" counts as "ja".
    if (hint_.rfind("ja", 0) == 0) return FontFace::Japanese;
    if (hint_.rfind("ko", 0) == 0) return FontFace::Korean;
    return FontFace::Chinese;
}

TTF_Font* FontLibrary::Font(FontFace face, bool bold, int pixelSize, int outline) {
    if (!Init()) return nullptr;
    // Clamped before the lookup, so that sizes 600 and 512 share one open font.
    pixelSize = std::clamp(pixelSize, 4, 512);
    outline = std::clamp(outline, 0, 64);
    const int faceKey = static_cast<int>(face);
    // Reuse stays within one face and weight: file, synthetic bold and Arabic direction are set at
    // opening and not touched again.
    auto same = [&](const OpenFont& f) { return f.face == faceKey && f.bold == bold; };
    for (OpenFont& f : open_) {
        if (same(f) && f.size == pixelSize && f.outline == outline) {
            f.use = use_;
            return f.font;
        }
    }
    if (failed_.count({faceKey, bold})) return nullptr;
    const Resolved& r = Resolve(face, bold);
    if (!r.found) return nullptr;

    // Setting an open font to another size or outline gives the same glyphs as opening it anew at
    // that size, and costs only its glyph cache; a new font is opened while there is room, so that
    // texts of a few sizes drawn in turn keep their glyphs.
    OpenFont* reuse = nullptr;
    if (open_.size() >= kMaxOpenFonts) {
        for (OpenFont& f : open_)
            if (same(f) && f.use != use_ && (!reuse || f.use < reuse->use)) reuse = &f;
    }
    if (reuse) {
        if (reuse->outline != outline) ttf_->SetFontOutline(reuse->font, outline);
        if (reuse->size != pixelSize && ttf_->SetFontSize(reuse->font, pixelSize) != 0) {
            Log::Error("cannot set the font " + r.file + " to " + std::to_string(pixelSize) + " pixels: " + TTF_GetError());
            ttf_->CloseFont(reuse->font);
            // A font that refused the size is dropped, not left in an uncertain state. The face is
            // not marked as failed, so another request may open it again.
            open_.erase(open_.begin() + (reuse - open_.data()));
            return nullptr;
        }
        reuse->size = pixelSize;
        reuse->outline = outline;
        reuse->use = use_;
        // Taken out first, because CloseUnused may erase entries and shift the vector under
        // `reuse`.
        TTF_Font* font = reuse->font;
        CloseUnused(kMaxOpenFonts);
        return font;
    }
    // Leaves room for one more: down to five, then the new font makes six. If the current work
    // holds more, the limit is exceeded.
    CloseUnused(kMaxOpenFonts - 1);
    TTF_Font* font = ttf_->OpenFontIndex(r.file.c_str(), pixelSize, r.index);
    if (!font) {
        Log::Error("cannot open the font " + r.file + ": " + TTF_GetError());
        failed_.insert({faceKey, bold});
        return nullptr;
    }
    if (r.syntheticBold) ttf_->SetFontStyle(font, TTF_STYLE_BOLD);
    if (outline > 0) ttf_->SetFontOutline(font, outline);
    ttf_->SetFontHinting(font, TTF_HINTING_LIGHT);
    if (face == FontFace::Arabic) {
        ttf_->SetFontDirection(font, TTF_DIRECTION_RTL);
        ttf_->SetFontScriptName(font, "Arab");
    }
    open_.push_back({font, faceKey, bold, pixelSize, outline, use_});
    return font;
}

void FontLibrary::SetFontFolder(std::string folder) {
    // Clears the failed faces as well, so that each gets another chance with the new folder.
    CloseAll();
    resolved_.clear();
    folder_ = std::move(folder);
    initTried_ = false;  // fontconfig is opened only when there is no folder
    ++generation_;
}

void FontLibrary::CloseUnused(std::size_t keep) {
    // Fonts of the work in progress are still in its hands.
    while (open_.size() > keep) {
        auto oldest = open_.end();
        for (auto it = open_.begin(); it != open_.end(); ++it)
            if (it->use != use_ && (oldest == open_.end() || it->use < oldest->use)) oldest = it;
        // Everything left belongs to the current piece of work, so more than `keep` may stay open.
        if (oldest == open_.end()) return;
        if (ttf_->WasInit() != 0) ttf_->CloseFont(oldest->font);
        open_.erase(oldest);
    }
}

void FontLibrary::CloseAll() {
    // Fonts are only ever opened once the text library is.
    if (ttf_ && ttf_->WasInit() != 0)
        for (const OpenFont& f : open_) ttf_->CloseFont(f.font);
    open_.clear();
    failed_.clear();
}

}  // namespace engine
