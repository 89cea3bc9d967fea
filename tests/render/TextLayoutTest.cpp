// Text layout pieces: line wrapping, right-to-left runs, the fallback Arabic shaper, the fonts found
// through fontconfig, and the text picture cache.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>

#include "engine/render/BidiText.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextTextureCache.h"

namespace {

using engine::TextRasterizer;
namespace bidi = engine::bidi;

// Every character is 10 pixels wide.
int Measure(const std::string& s) { return static_cast<int>(bidi::DecodeUtf8(s).size()) * 10; }

// At 10 pixels a character, the width divided by ten is the number of characters a line holds:
// "buy more" has 8, so it fits at 80 and breaks at 70. The space at a break is dropped, while
// spaces that begin the text stay. A word longer than the line is kept whole, and an empty line
// between breaks is kept as an empty string.
TEST(TextLayoutTest, WrapsAtSpacesAndAroundCjkCharacters) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"buy more planes", 0, {"buy more planes"}},
        {"buy more planes", 100, {"buy more", "planes"}},
        {"buy more planes", 80, {"buy more", "planes"}},
        {"buy more planes", 70, {"buy", "more", "planes"}},
        {"unbreakableword here", 50, {"unbreakableword", "here"}},
        {"first\nsecond line", 0, {"first", "second line"}},
        {"first\r\n\nthird", 0, {"first", "", "third"}},
        {"升级到下一个城市", 40, {"升级到下", "一个城市"}},
        {"LEVEL 升级", 70, {"LEVEL 升", "级"}},
        {"  indented text", 100, {"  indented", "text"}},
    };
    for (const auto& c : cases) EXPECT_EQ(TextRasterizer::WrapLines(c.text, c.width, Measure), c.lines) << c.text << " @" << c.width;
}

TEST(TextLayoutTest, RightToLeftRunsInDisplayOrder) {
    // Arabic paragraph with a number: the number keeps its digit order and sits at the left.
    auto runs = bidi::VisualRuns("المستوى 12");
    // Runs are listed from left to right as shown on screen, so the number that ends the Arabic
    // text comes first. The size is asserted because the runs are indexed below.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "12");
    EXPECT_FALSE(runs[0].rtl);
    EXPECT_EQ(runs[1].text, "المستوى ");
    EXPECT_TRUE(runs[1].rtl);
    // Digits have no strong direction, so the first Arabic letter decides even though the text
    // starts with a number.
    EXPECT_TRUE(bidi::IsRtlParagraph("12 المستوى"));

    // A Latin paragraph with an Arabic word keeps reading order left to right.
    runs = bidi::VisualRuns("Level المستوى up");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Level ");
    EXPECT_TRUE(runs[1].rtl);
    EXPECT_EQ(runs[2].text, " up");

    runs = bidi::VisualRuns("plain text");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(runs[0].rtl);
    EXPECT_TRUE(bidi::VisualRuns("").empty());
    EXPECT_FALSE(bidi::ContainsRtl("升级 УРОВЕНЬ"));
}

// The shaper returns presentation forms in display order, so the first code point is the leftmost
// on screen and the last letter of the word.
TEST(TextLayoutTest, FallbackShaperJoinsLettersAndReverses) {
    // beh beh: initial then final form, shown right to left.
    EXPECT_EQ(bidi::DecodeUtf8(bidi::ShapeArabicFallback("\u0628\u0628")), (std::vector<char32_t>{0xFE90, 0xFE91}));
    // beh alef beh: alef does not join forward, so the last beh stands alone.
    EXPECT_EQ(bidi::DecodeUtf8(bidi::ShapeArabicFallback("\u0628\u0627\u0628")), (std::vector<char32_t>{0xFE8F, 0xFE8E, 0xFE91}));
    // seen in the middle of three: medial.
    EXPECT_EQ(bidi::DecodeUtf8(bidi::ShapeArabicFallback("\u0628\u0633\u0628"))[1], 0xFEB4u);
    // lam alef becomes one ligature.
    EXPECT_EQ(bidi::DecodeUtf8(bidi::ShapeArabicFallback("\u0644\u0627")), (std::vector<char32_t>{0xFEFB}));
    // A mark stays after its letter when reversed.
    EXPECT_EQ(bidi::DecodeUtf8(bidi::ShapeArabicFallback("\u0628\u064E\u0627")), (std::vector<char32_t>{0xFE8E, 0xFE91, 0x064E}));
    // Letters without joining forms are just reversed, so the caller should pass right-to-left
    // runs, not whole mixed lines.
    EXPECT_EQ(bidi::ShapeArabicFallback("abc"), "cba");
}

TEST(TextLayoutTest, Utf8RoundTripAndBrokenBytes) {
    // These four characters take one, two, three and four bytes in UTF-8, so each encoded length
    // is covered.
    std::string s = "Aé升😀";
    EXPECT_EQ(bidi::EncodeUtf8(bidi::DecodeUtf8(s)), s);
    // The literal is split because "\xFFb" would be read as one longer hex escape.
    EXPECT_EQ(bidi::DecodeUtf8(std::string("a\xFF" "b")), (std::vector<char32_t>{'a', 0xFFFD, 'b'}));
    // The first two bytes of a three-byte character: each stray byte becomes its own replacement
    // character.
    EXPECT_EQ(bidi::DecodeUtf8(std::string("\xE5\x8D")), (std::vector<char32_t>{0xFFFD, 0xFFFD}));
}

TEST(TextLayoutTest, FontsComeFromFontconfigByFamily) {
    auto& lib = engine::FontLibrary::Get();
    ASSERT_TRUE(lib.Available());
    EXPECT_NE(lib.FileOf(engine::FontFace::Chinese, false).find("NotoSansCJK"), std::string::npos);
    EXPECT_NE(lib.FileOf(engine::FontFace::Arabic, false).find("Arabic"), std::string::npos);
    EXPECT_EQ(lib.CjkFaceFor("レベル"), engine::FontFace::Japanese);
    EXPECT_EQ(lib.CjkFaceFor("레벨"), engine::FontFace::Korean);
    // Han characters alone don't tell the language, so without a hint they get the Chinese face.
    // Kana and hangul above decide for themselves.
    EXPECT_EQ(lib.CjkFaceFor("等级"), engine::FontFace::Chinese);
    lib.SetLanguageHint("ja");
    EXPECT_EQ(lib.CjkFaceFor("最大"), engine::FontFace::Japanese) << "kanji alone follow the language";
    // The library is shared, so the hint is cleared for the tests that follow.
    lib.SetLanguageHint("");
    EXPECT_NE(lib.Font(engine::FontFace::Chinese, true, 30), nullptr);
}

// The browser build carries its fonts in a folder: a face is found there by family and weight, a
// missing bold is the regular one drawn bold, and the folder wins over the system's fonts.
TEST(TextLayoutTest, FontsComeFromTheFontFolderByFamilyAndWeight) {
    namespace fs = std::filesystem;
    const fs::path arabic = "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf";
    if (!fs::exists(arabic)) GTEST_SKIP() << "fonts-noto-core is not installed";
    const fs::path folder = fs::temp_directory_path() / ("airport-fonts-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::copy_file(arabic, folder / "NotoSansArabic-Regular.ttf", fs::copy_options::overwrite_existing);
    fs::copy_file(arabic, folder / "NotoSansArabic-Bold.ttf", fs::copy_options::overwrite_existing);
    fs::copy_file(arabic, folder / "NotoSansCJKJP-Regular.otf", fs::copy_options::overwrite_existing);
    auto& lib = engine::FontLibrary::Get();
    lib.SetFontFolder(folder.string());
    EXPECT_EQ(lib.FileOf(engine::FontFace::Arabic, false), (folder / "NotoSansArabic-Regular.ttf").string());
    EXPECT_EQ(lib.FileOf(engine::FontFace::Arabic, true), (folder / "NotoSansArabic-Bold.ttf").string());
    // No SC face in the folder: the Chinese texts take the next family of their list, as fontconfig would.
    EXPECT_EQ(lib.FileOf(engine::FontFace::Chinese, false), (folder / "NotoSansCJKJP-Regular.otf").string());
    EXPECT_EQ(lib.FileOf(engine::FontFace::Japanese, true), (folder / "NotoSansCJKJP-Regular.otf").string());
    EXPECT_NE(lib.Font(engine::FontFace::Japanese, true, 30), nullptr);
    lib.SetFontFolder("");
    EXPECT_NE(lib.FileOf(engine::FontFace::Chinese, false).find("NotoSansCJK-"), std::string::npos);
    fs::remove_all(folder);
}

TEST(TextLayoutTest, PicturesGrowWithTextAndSizeAndOutline) {
    engine::TextStyle style;
    style.pixelSize = 30;
    SDL_Surface* one = TextRasterizer::Render("Max", style);
    style.pixelSize = 60;
    SDL_Surface* big = TextRasterizer::Render("Max", style);
    style.outline = 3;
    SDL_Surface* outlined = TextRasterizer::Render("Max", style);
    // Back to no outline, so that two differs from big in its second line and nothing else.
    style.outline = 0;
    SDL_Surface* two = TextRasterizer::Render("Max\nMax", style);
    ASSERT_TRUE(one && big && outlined && two);
    // Twice the pixel size should give about twice the width; one and a half leaves room for
    // rounding and hinting.
    EXPECT_GT(big->w, one->w * 3 / 2);
    // An outline of 3 widens the picture by 3 on each side, so by 6 in both directions.
    EXPECT_EQ(outlined->w, big->w + 6);
    EXPECT_EQ(outlined->h, big->h + 6);
    EXPECT_GT(two->h, big->h * 3 / 2);
    // Empty text gives no surface at all, so callers must check for null.
    EXPECT_EQ(TextRasterizer::Render("", style), nullptr);
    for (SDL_Surface* s : {one, big, outlined, two}) SDL_FreeSurface(s);
}

TEST(TextLayoutTest, TextCacheKeepsPicturesByTextAndStyleAndDropsOldOnes) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr);
    {
        engine::TextTextureCache cache(r);
        engine::TextStyle style;
        const auto& a = cache.Get("100", style);
        EXPECT_NE(a.texture, nullptr);
        cache.Get("100", style);
        EXPECT_EQ(cache.rendered(), 1u);
        style.color = {1, 0, 0, 1};
        cache.Get("100", style);
        style.color.a = 0.5f;  // fading is not a new picture
        cache.Get("100", style);
        // Two pictures for four requests: white and red. The half transparent red reuses the red
        // one.
        EXPECT_EQ(cache.rendered(), 2u);
        // 300 frames are well past the limit of 120, so the two "100" pictures, not asked for
        // again, are dropped. "kept" is requested in each frame and stays.
        for (int i = 0; i < 300; ++i) {
            cache.Get("kept", style);
            cache.EndFrame(120);
        }
        EXPECT_EQ(cache.size(), 1u);
    }
    // The renderer draws into the target surface, so it is destroyed first.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

}  // namespace
