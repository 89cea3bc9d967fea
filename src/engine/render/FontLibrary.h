// The game's fonts, found in the game's own font folder or through fontconfig: Noto Sans CJK (Chinese,
// Japanese or Korean glyph forms) for every language but Arabic, and a Noto Arabic face shaped right
// to left. A few opened fonts are kept and set to the size and outline each text asks for: every
// opened font holds megabytes of the face's tables, and best fit goes through many sizes.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontconfigLibrary;
struct TtfLibrary;

enum class FontFace { Chinese, Japanese, Korean, Arabic };

class FontLibrary {
public:
    static FontLibrary& Get();

    /// False when the text library could not start or no font at all was found.
    bool Available();
    /// Fonts kept open between pieces of work; one piece that needs more at once gets them all.
    static constexpr std::size_t kMaxOpenFonts = 6;

    /// The font for a face; none when nothing usable is installed. `outline` in pixels. It keeps this
    /// size and outline at least until the next StartUse().
    TTF_Font* Font(FontFace face, bool bold, int pixelSize, int outline = 0);
    /// Starts a new piece of work (one text drawn or measured): fonts handed out before may be closed,
    /// or set to another size or outline, from now on; those handed out during it may not.
    void StartUse() { ++use_; }
    /// Fonts open now.
    std::size_t openFonts() const { return open_.size(); }
    /// The file and collection index a face resolved to (empty when none).
    std::string FileOf(FontFace face, bool bold);
    /// Whether the text library shapes with HarfBuzz (needed for joined Arabic and right-to-left runs).
    bool HasShaping();

    /// The face of the Chinese/Japanese/Korean family a text wants: kana pick Japanese, hangul Korean,
    /// otherwise the language hint ("ja", "ko", anything else Chinese).
    FontFace CjkFaceFor(const std::string& text) const;
    /// Language the player reads ("ja", "ko", "zh", "ar", ...); only picks the CJK glyph forms.
    void SetLanguageHint(std::string language) {
        if (language == hint_) return;
        hint_ = std::move(language);
        ++generation_;
    }
    /// Changes whenever the same text may come out in other glyph forms (a new language hint).
    uint64_t generation() const { return generation_; }

    /// A folder of font files named "<Family without spaces>-<Regular|Bold>.<otf|ttf>", looked in
    /// before fontconfig (the browser, which has none, carries its fonts there); empty: none.
    /// Forgets every face resolved so far.
    void SetFontFolder(std::string folder);

    /// Closes every opened font (they reopen on demand).
    void CloseAll();
    ~FontLibrary();

private:
    FontLibrary() = default;
    struct Resolved {
        std::string file;
        int index = 0;
        bool syntheticBold = false;  ///< no bold face: the regular one drawn bold
        bool found = false;
    };
    const Resolved& Resolve(FontFace face, bool bold);
    /// Closes the least recently used fonts no work in progress holds until at most `keep` are open.
    void CloseUnused(std::size_t keep);
    bool Init();

    bool initTried_ = false;
    bool initOk_ = false;
    const TtfLibrary* ttf_ = nullptr;         ///< opened by the first Init()
    const FontconfigLibrary* fc_ = nullptr;   ///< none when it is missing: the usual folders are tried
    std::string hint_;
    std::string folder_;
    uint64_t generation_ = 0;
    std::map<std::pair<int, bool>, Resolved> resolved_;
    struct OpenFont {
        TTF_Font* font = nullptr;
        int face = 0;
        bool bold = false;
        int size = 0;     ///< pixel size it is set to now
        int outline = 0;  ///< outline it is set to now
        uint64_t use = 0;  ///< the piece of work that last asked for it
    };
    std::vector<OpenFont> open_;
    /// Faces that could not be opened, so that a missing file is reported once.
    std::set<std::pair<int, bool>> failed_;
    uint64_t use_ = 0;
};

}  // namespace engine
