// Measuring texts: the measured picture is the drawn one, glyphs the fonts lack, the overflow check
// of a canvas text in its rectangle, best fit, and the painter drawing at the size best fit picks.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "RenderTestScene.h"
#include "engine/Instantiate.h"
#include "engine/render/BidiText.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextTextureCache.h"
#include "engine/ui/Text.h"

namespace {

using engine::TextRasterizer;
using engine::TextStyle;

// Checks that measuring a text and drawing it agree, from the rasterizer up to a text on a canvas.
// The TextMeasureTest cases build styles here, call TextRasterizer directly and compare what
// Measure reports with the surface Render returns. The TextFitTest cases put a Text component into
// a canvas rectangle and check its fit, its overflow and its best-fit size, and the last one
// counts the pixels drawn. The font library is shared by all of them, so a test that sets a
// language hint ends by setting it back to empty, and one that counts open fonts begins with
// CloseAll.
TextStyle Style(int px, int outline = 0, int maxWidth = 0, float spacing = 1.0f, bool bold = false) {
    TextStyle s;
    s.pixelSize = px;
    s.outline = outline;
    s.maxWidth = maxWidth;
    s.lineSpacing = spacing;
    s.bold = bold;
    return s;
}

// Measures and draws each text separately with the same style. Width and height must match to the
// pixel, because a layout placed by measured numbers would otherwise shift against its picture.
TEST(TextMeasureTest, MeasuredSizeIsTheDrawnPicture) {
    struct Case {
        const char* text;
        TextStyle style;
    } cases[] = {
        {"Max", Style(30)},
        {"Buy more planes", Style(40, 3)},
        {"Buy more planes to earn more money", Style(40, 0, 300)},
        {"first\nsecond\nthird", Style(36, 0, 0, 1.6f)},
        {"tight\nlines", Style(36, 2, 0, 0.5f)},
        {"STUFE", Style(50, 0, 0, 1.0f, true)},
        {"المستوى 12", Style(40)},
        {"ارفع مستوى المطار لكسب المزيد", Style(40, 2, 260)},
        {"الأرباح 2X\n+5 دقائق", Style(40, 2)},
        {"升级到下一个城市", Style(40, 0, 170)},
        {"УРОВЕНЬ レベル 레벨", Style(32)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::TextLayout m = TextRasterizer::Measure(c.text, c.style);
        SDL_Surface* s = TextRasterizer::Render(c.text, c.style);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(m.width, s->w);
        EXPECT_EQ(m.height, s->h);
        EXPECT_TRUE(m.missing.empty());
        // The glyph rows are inside the picture and really hold the drawing.
        ASSERT_LT(m.inkTop, m.inkBottom);
        EXPECT_GE(m.inkTop, 0);
        EXPECT_LE(m.inkBottom, m.height);
        int first = -1, last = -1;
        // The shift by 24 reads a pixel's alpha, which needs 32-bit pixels with alpha in the top
        // byte. Rows are stepped by pitch since SDL may pad them. Alpha up to 24 of 255 counts as
        // empty, so faint smoothed edges do not widen the range. `first` is set once, while `last`
        // is overwritten until the lowest inked row remains.
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if ((reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] >> 24) > 24) {
                    if (first < 0) first = y;
                    last = y;
                }
        SDL_UnlockSurface(s);
        // inkBottom is one past the last glyph row, hence the + 1: a last drawn row of 41 is
        // compared with 42. The 3 rows of tolerance cover edge rows that fall under the alpha
        // threshold.
        EXPECT_NEAR(first, m.inkTop, 3);
        EXPECT_NEAR(last + 1, m.inkBottom, 3);
        SDL_FreeSurface(s);
    }
    // Empty text stays out of the loop because Render gives null for it. Its layout has no lines
    // at all, not one empty line.
    EXPECT_EQ(TextRasterizer::Measure("", Style(30)).width, 0);
    EXPECT_TRUE(TextRasterizer::Measure("", Style(30)).lines.empty());
}

TEST(TextMeasureTest, LinesAndLineSpacing) {
    engine::TextLayout wrapped = TextRasterizer::Measure("Buy more planes to earn more money", Style(40, 0, 300));
    ASSERT_GE(wrapped.lines.size(), 2u);
    // The two vectors run in parallel, one width for each line, so the loop below covers every
    // line.
    ASSERT_EQ(wrapped.lineWidths.size(), wrapped.lines.size());
    for (int w : wrapped.lineWidths) EXPECT_LE(w, 300);

    engine::TextLayout one = TextRasterizer::Measure("a\nb", Style(40));
    engine::TextLayout wide = TextRasterizer::Measure("a\nb", Style(40, 0, 0, 2.0f));
    engine::TextLayout three = TextRasterizer::Measure("a\nb\nc", Style(40));
    // With H for the first line and S for each break, "a\nb" is H + S high and three lines are H +
    // 2S, so the difference is S alone. Doubled spacing makes two lines H + 2S as well, which is
    // why the same step is expected below.
    const int step = three.height - one.height;  // one line further down
    EXPECT_GT(step, 40);
    EXPECT_EQ(wide.height - one.height, step) << "twice the spacing adds one more step per line break";
    EXPECT_EQ(one.lines, (std::vector<std::string>{"a", "b"}));
}

// The missing characters come back as one string in order of first appearance, so the comparison
// checks order as well as content. U+E000 stands twice in its text and once in the result. Tabs,
// zero width spaces and no-break spaces draw nothing and must not be reported.
TEST(TextMeasureTest, GlyphsTheFontsLackAreReportedOnce) {
    struct Case {
        const char* text;
        std::u32string missing;
    } cases[] = {
        {"Prix élevé, Größe, ÉTÉ — 50%!", U""},
        {"Скорость УРОВЕНЬ", U""},
        {"速度、等级。！", U""},
        {"スピード レベル", U""},
        {"속도 레벨", U""},
        {"السرعة، المستوى؟ 12", U""},
        // Signs the Arabic face lacks are borrowed from the other face.
        {"الأرباح 2X\n+5 دقائق", U""},
        {"+50% = خصم", U""},
        {"tab\there\u200Bzero width\u00A0nbsp", U""},
        {"box \uE000 and \uE000 again", U"\uE000"},
        {"smile 😀 and ไทย", U"😀ไทย"},
    };
    for (const auto& c : cases) {
        engine::TextLayout m = TextRasterizer::Measure(c.text, Style(30));
        EXPECT_EQ(m.missing, c.missing) << c.text;
        // A missing glyph is not a missing font: the flag stays true even for the texts whose list
        // is not empty.
        EXPECT_TRUE(m.fontFound);
    }
}

TEST(TextMeasureTest, BorrowedSignsSitWhereTheLineReadsThem) {
    // "+5" ahead of an Arabic word in a right-to-left line: the sign starts the line, so it stands at
    // the far right, the number left of it, the word at the left; and it is drawn, not boxed.
    TextStyle style = Style(40);
    // The sign and the word are also drawn alone, because their widths tell which slice of the
    // whole picture each should fill.
    SDL_Surface* whole = TextRasterizer::Render("+5 دقائق", style);
    SDL_Surface* sign = TextRasterizer::Render("+", style);
    SDL_Surface* word = TextRasterizer::Render("دقائق", style);
    ASSERT_TRUE(whole && sign && word);
    // Counts the columns from x0 up to but not including x1 that hold at least one pixel with
    // alpha above 60. The break leaves a column at its first hit, so a tall stroke counts once.
    // The range is clamped to the picture, so a slice wider than the text is allowed.
    auto inkColumns = [](SDL_Surface* s, int x0, int x1) {
        int n = 0;
        SDL_LockSurface(s);
        for (int x = std::max(0, x0); x < std::min(s->w, x1); ++x)
            for (int y = 0; y < s->h; ++y)
                if ((reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] >> 24) > 60) {
                    ++n;
                    break;
                }
        SDL_UnlockSurface(s);
        return n;
    };
    // A third is enough because the sign's picture has empty margins: one 24 pixels wide needs
    // more than 8 inked columns at the right end.
    EXPECT_GT(inkColumns(whole, whole->w - sign->w, whole->w), sign->w / 3) << "the sign at the right end";
    EXPECT_GT(inkColumns(whole, 0, word->w), word->w / 2) << "the word at the left";
    EXPECT_TRUE(TextRasterizer::Measure("+5 دقائق", style).missing.empty());
    for (SDL_Surface* s : {whole, sign, word}) SDL_FreeSurface(s);

    // Borrowed brackets turn round in right-to-left text: "(مرحبا)" shows "(" at its left end.
    SDL_Surface* quoted = TextRasterizer::Render("(مرحبا)", style);
    SDL_Surface* open = TextRasterizer::Render("(", style);
    SDL_Surface* close = TextRasterizer::Render(")", style);
    ASSERT_TRUE(quoted && open && close);
    // Lays the glyph's picture over the top left corner of the text and adds up how far the alphas
    // differ. Only the height is clamped to both pictures, so the glyph must be no wider than the
    // text.
    auto differs = [&](SDL_Surface* glyph) {
        // Alpha differences between the glyph alone and the left end of the text, column by column.
        long sum = 0;
        SDL_LockSurface(quoted);
        SDL_LockSurface(glyph);
        for (int y = 0; y < std::min(quoted->h, glyph->h); ++y)
            for (int x = 0; x < glyph->w; ++x) {
                auto a = [&](SDL_Surface* s) {
                    // The cast to int comes before the subtraction: with unsigned values, 10 - 20
                    // would wrap to a huge number instead of giving -10.
                    return static_cast<int>(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] >> 24);
                };
                sum += std::abs(a(quoted) - a(glyph));
            }
        SDL_UnlockSurface(glyph);
        SDL_UnlockSurface(quoted);
        return sum;
    };
    // The left end holds the last character of the string, a closing bracket. Reordering without
    // mirroring would leave ")" there and make `close` the better match. Comparing the two sums
    // avoids a fixed limit that would depend on the font.
    EXPECT_LT(differs(open), differs(close));
    for (SDL_Surface* s : {quoted, open, close}) SDL_FreeSurface(s);
}

TEST(TextMeasureTest, TheFontsHoldEveryShippedTextInEveryLanguage) {
    std::ifstream in(std::filesystem::path(AIRPORT_SOURCE_DATA_DIR) / "Configs" / "Language.json");
    // Both a table that cannot be read and one without the "unti" list throw here or in the loop,
    // so the test fails instead of passing over nothing.
    const nlohmann::json table = nlohmann::json::parse(in);
    int texts = 0;
    for (const char* code : {"AR", "CN", "NED", "FR", "DE", "JP", "KR", "RU", "EN"}) {
        for (const auto& row : table.at("unti")) {
            // A row may lack a language or hold something other than a string for it. Such cells
            // are skipped and not counted.
            if (!row.contains(code) || !row[code].is_string()) continue;
            const std::string text = row[code];
            engine::TextLayout m = TextRasterizer::Measure(text, Style(30));
            EXPECT_TRUE(m.missing.empty()) << code << " " << row["ID"] << ": " << text;
            ++texts;
        }
    }
    // Guards against a pass with hardly anything checked: the nine languages must give more than
    // 270 texts together.
    EXPECT_GT(texts, 9 * 30);
}

TEST(TextMeasureTest, ANewLanguageHintRedrawsCachedPictures) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr);
    {
        // The inner block ends the cache before the renderer is destroyed. SDL frees a renderer's
        // textures along with it, and the cache would be left holding dead pointers.
        engine::TextTextureCache cache(r);
        auto& lib = engine::FontLibrary::Get();
        lib.SetLanguageHint("zh");
        cache.Get("最大", Style(30));
        cache.Get("最大", Style(30));
        // rendered() counts pictures drawn, not requests, so the second identical request leaves
        // it at 1.
        EXPECT_EQ(cache.rendered(), 1u);
        lib.SetLanguageHint("ja");  // the same kanji in their Japanese forms
        cache.Get("最大", Style(30));
        EXPECT_EQ(cache.rendered(), 2u);
        // Setting the hint it already has must not throw pictures away, or a caller repeating it
        // each frame would redraw every text.
        lib.SetLanguageHint("ja");
        cache.Get("最大", Style(30));
        EXPECT_EQ(cache.rendered(), 2u);
        lib.SetLanguageHint("");
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

TEST(TextMeasureTest, MakingRoomForFontsKeepsThoseOfTheTextInHand) {
    // Best fit goes through many sizes; closing every font to make room would pull the ones a text
    // is laid out with from under it.
    auto& lib = engine::FontLibrary::Get();
    lib.CloseAll();
    // StartUse marks the start of a piece of work. Fonts handed out after it stay open until the
    // next StartUse, even beyond kMaxOpenFonts.
    lib.StartUse();
    // One piece of work that needs many sizes at once gets a font for each, past the usual number.
    std::vector<TTF_Font*> held;
    for (int size = 100; size < 100 + 2 * static_cast<int>(engine::FontLibrary::kMaxOpenFonts); ++size)
        held.push_back(lib.Font(engine::FontFace::Chinese, false, size));
    // Twice kMaxOpenFonts different sizes were asked for and all are still open, so none was
    // closed to make room and none was shared between two sizes.
    ASSERT_EQ(lib.openFonts(), held.size());
    for (std::size_t i = 0; i < held.size(); ++i) EXPECT_GT(TTF_FontHeight(held[i]), 100 + static_cast<int>(i)) << i;
    // From here the pointers in `held` may be closed or set to another size, so they must not be
    // used again.
    lib.StartUse();
    TTF_Font* base = lib.Font(engine::FontFace::Chinese, false, 30);
    TTF_Font* outlined = lib.Font(engine::FontFace::Chinese, false, 30, 2);
    TTF_Font* arabic = lib.Font(engine::FontFace::Arabic, false, 30);
    ASSERT_TRUE(base && outlined && arabic);
    EXPECT_NE(base, outlined);
    EXPECT_LE(lib.openFonts(), engine::FontLibrary::kMaxOpenFonts) << "room was made once the big piece of work was done";
    // Asking again with the same face, weight, size and outline gives the same font. The outlined
    // request in between got a font of its own and did not change this one.
    EXPECT_EQ(lib.Font(engine::FontFace::Chinese, false, 30), base);
    EXPECT_EQ(TTF_GetFontOutline(outlined), 2);
    EXPECT_EQ(TTF_GetFontOutline(base), 0);
    // The sizes asked for earlier began at 100, so a height between 30 and 50 shows that this font
    // really stands at size 30.
    EXPECT_GT(TTF_FontHeight(base), 30);
    EXPECT_LT(TTF_FontHeight(base), 50);
    // And texts that need many sizes one after another keep working.
    for (int size = 10; size < 80; ++size)
        EXPECT_TRUE(TextRasterizer::Measure("ارفع مستوى 12", Style(size, 2)).width > 0) << size;
}

TEST(TextMeasureTest, AFontSetToAnotherSizeDrawsAsOneOpenedAtThatSize) {
    // The open fonts are set to each text's size and outline in turn; the pictures and measures must
    // be those of fonts opened for that text alone.
    struct Case {
        const char* text;
        TextStyle style;
        const char* hint;
    } cases[] = {
        {"Buy more planes 1,234.5K", Style(30), ""},
        {"Buy more planes 1,234.5K", Style(31, 2), ""},
        {"STUFE 12", Style(44, 3, 0, 1.0f, true), ""},
        {"升级到下一个城市 x2", Style(27, 1, 170), "zh"},
        {"レベル 最大", Style(36, 2), "ja"},
        {"레벨 업", Style(22), "ko"},
        {"ارفع مستوى المطار 12", Style(40, 2, 260), "ar"},
        {"الأرباح 2X", Style(18, 0, 0, 1.0f, true), "ar"},
        {"УРОВЕНЬ 7", Style(64, 4), ""},
    };
    auto& lib = engine::FontLibrary::Get();
    // Returns everything that can differ as one list: the pixels, then the picture's width, then
    // the measured size and glyph rows. Two results are equal only if drawing and measuring both
    // agree.
    auto draw = [&](const Case& c) {
        lib.SetLanguageHint(c.hint);
        SDL_Surface* s = TextRasterizer::Render(c.text, c.style);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and this
        // lambda returns one. A null surface is reported and its pixels left out.
        EXPECT_NE(s, nullptr);
        std::vector<Uint32> pixels;
        if (s) {
            SDL_LockSurface(s);
            for (int y = 0; y < s->h; ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
                // Copies only the visible width of each row, as the bytes that pad a row out to
                // its pitch are undefined and would make equal pictures differ.
                pixels.insert(pixels.end(), row, row + s->w);
            }
            SDL_UnlockSurface(s);
            // Without the width, pictures of 2 x 6 and 3 x 4 pixels with the same values in a row
            // would look equal.
            pixels.push_back(static_cast<Uint32>(s->w));
            SDL_FreeSurface(s);
        }
        const engine::TextLayout m = TextRasterizer::Measure(c.text, c.style);
        pixels.insert(pixels.end(), {static_cast<Uint32>(m.width), static_cast<Uint32>(m.height),
                                     static_cast<Uint32>(m.inkTop), static_cast<Uint32>(m.inkBottom)});
        return pixels;
    };
    std::vector<std::vector<Uint32>> fresh;
    for (const Case& c : cases) {
        // Closing everything before each case makes its reference come from fonts opened for it,
        // untouched by the case before.
        lib.CloseAll();
        fresh.push_back(draw(c));
    }
    lib.CloseAll();
    // Every case twice over, forwards and backwards, so each font goes through many sizes and outlines.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t k = 0; k < std::size(cases); ++k) {
            // Round 0 takes the cases from 0 to 8 and round 1 from 8 to 0, so a case follows a
            // different neighbour each time and finds the fonts in another state.
            const std::size_t i = round == 0 ? k : std::size(cases) - 1 - k;
            SCOPED_TRACE(cases[i].text);
            EXPECT_TRUE(draw(cases[i]) == fresh[i]) << "round " << round;
            // Sizes in between, as best fit measures them.
            for (int size = 12; size < 70; size += 7) TextRasterizer::Measure(cases[i].text, Style(size, size % 3));
        }
    }
    EXPECT_LE(lib.openFonts(), engine::FontLibrary::kMaxOpenFonts);
    lib.SetLanguageHint("");
}

// Canvas texts in rectangles, measured at the canvas's own scale unless a case says otherwise.
class TextFitTest : public rendertest::RenderFixture {
protected:
    // The canvas is made on the first call and shared by later texts of the same test. The
    // rectangle is centred on the canvas origin, so a width of 400 spans -200 to 200.
    engine::Text* MakeText(const std::string& s, float w, float h, int size) {
        if (!canvas_) canvas_ = MakeCanvas();
        engine::GameObject* obj = Element("Text", canvas_->transform(), 0, 0, w, h);
        auto* t = obj->AddComponent<engine::Text>();
        t->text = s;
        t->fontSize = size;
        return t;
    }
    engine::Canvas* canvas_ = nullptr;
};

// What counts is the glyphs, not the line box: at size 40 a height of 48 passes although the line
// box is taller, while 20 cuts the glyphs. An empty text never overflows, and any glyph overflows
// a rectangle of no size.
TEST_F(TextFitTest, OverflowOfTheDrawnTextInItsRectangle) {
    using A = engine::TextAnchor;
    struct Case {
        const char* name;
        const char* text;
        float w, h;
        int size;
        bool wrap;
        A align;
        bool overflows;
    } cases[] = {
        {"short word", "LEVEL", 300, 80, 40, true, A::MiddleCenter, false},
        {"line box taller than the rectangle, glyphs inside", "LEVEL", 300, 48, 40, true, A::MiddleCenter, false},
        {"glyphs taller than the rectangle", "LEVEL", 300, 20, 40, true, A::MiddleCenter, true},
        {"long line without wrapping", "Buy more planes to earn more money", 300, 80, 40, false, A::MiddleCenter, true},
        {"long line wrapped into too many lines", "Buy more planes to earn more money", 300, 80, 40, true, A::MiddleCenter, true},
        {"long line wrapped into a tall rectangle", "Buy more planes to earn more money", 300, 300, 40, true, A::MiddleCenter, false},
        {"one word wider than the rectangle", "Verkehrsflughafen", 150, 300, 40, true, A::MiddleCenter, true},
        {"arabic in a wide rectangle", "ارفع مستوى المطار", 500, 70, 40, true, A::MiddleCenter, false},
        {"arabic squeezed", "ارفع مستوى المطار", 120, 70, 40, true, A::MiddleCenter, true},
        {"chinese wraps at any character", "升级到下一个城市", 170, 120, 40, true, A::UpperLeft, false},
        {"chinese on one line", "升级到下一个城市", 170, 120, 40, false, A::UpperLeft, true},
        {"no rectangle at all", "x", 0, 0, 40, true, A::MiddleCenter, true},
        {"empty text", "", 0, 0, 40, true, A::MiddleCenter, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Text* t = MakeText(c.text, c.w, c.h, c.size);
        t->wrap = c.wrap;
        t->alignment = c.align;
        engine::TextFit fit = t->Fit();
        EXPECT_EQ(fit.overflows, c.overflows) << "box " << fit.box.width << "x" << fit.box.height << " ink " << fit.ink.height;
        EXPECT_EQ(t->Overflows(), c.overflows);
        EXPECT_FALSE(t->HasMissingGlyphs());
        // Without best fit the size stays as set, even for a text that runs over.
        EXPECT_EQ(fit.fontSize, c.size);
    }
}

TEST_F(TextFitTest, AlignmentPlacesThePictureAndTheGlyphs) {
    engine::Text* t = MakeText("LEVEL", 400, 200, 40);
    using A = engine::TextAnchor;
    t->alignment = A::UpperLeft;
    engine::TextFit up = t->Fit();
    // Canvas y grows upwards and a box's y is its bottom edge. The 400 x 200 rectangle spans -200
    // to 200 and -100 to 100, so the top is y + height.
    EXPECT_FLOAT_EQ(up.box.x, -200.0f);
    EXPECT_FLOAT_EQ(up.box.y + up.box.height, 100.0f);
    EXPECT_GT(up.ink.height, 20.0f);
    EXPECT_LT(up.ink.y + up.ink.height, 100.0f) << "the glyphs start below the line box's top";
    t->alignment = A::LowerRight;
    engine::TextFit down = t->Fit();
    EXPECT_FLOAT_EQ(down.box.x + down.box.width, 200.0f);
    EXPECT_FLOAT_EQ(down.box.y, -100.0f);
    EXPECT_FALSE(up.overflows || down.overflows);
    // The glyphs sit low in the font's line box, so a centred text in a rectangle just as tall as
    // its glyphs runs out at the bottom, as drawn.
    t->gameObject()->rectTransform()->sizeDelta = {400, up.ink.height + 2.0f};
    t->alignment = A::MiddleCenter;
    // The rectangle leaves 1 unit above and below glyphs that are truly centred, but it is the
    // line box that gets centred. With glyphs 28 high the rectangle spans -15 to 15, and glyphs
    // sitting 3 lower span -17 to 11, past the bottom edge.
    engine::TextFit mid = t->Fit();
    EXPECT_TRUE(mid.overflows);
    EXPECT_LT(mid.ink.y, mid.rect.y);
}

TEST_F(TextFitTest, BestFitPicksTheLargestSizeThatFits) {
    engine::Text* t = MakeText("Buy more planes to earn more money", 300, 120, 60);
    EXPECT_TRUE(t->Overflows());
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 10;
    t->resizeTextMaxSize = 60;
    const int size = t->DrawnFontSize();
    EXPECT_GT(size, 10);
    EXPECT_LT(size, 60);
    EXPECT_FALSE(t->Overflows());
    EXPECT_EQ(t->Fit().fontSize, size);
    // FitAt measures at a given size instead of the picked one. Together with the check that the
    // picked size does not overflow, this pins the result to the last size that fits.
    EXPECT_TRUE(t->FitAt(size + 1).overflows) << "one size larger runs over";

    // A text that fits at the largest size keeps it; the picked size follows a new text.
    t->text = "OK";
    // The fields are assigned directly, with no call to announce the change, so the pick must
    // follow the current text and not an earlier result.
    EXPECT_EQ(t->DrawnFontSize(), 60);
    // Nothing fits: the smallest size, still reported as running over.
    t->text = "Buy more planes to earn more money";
    t->gameObject()->rectTransform()->sizeDelta = {100, 20};
    t->resizeTextMaxSize = 14;
    t->resizeTextMinSize = 12;
    EXPECT_EQ(t->DrawnFontSize(), 12);
    EXPECT_TRUE(t->Overflows());
    // Swapped bounds are read as the same range.
    t->text = "OK";
    t->gameObject()->rectTransform()->sizeDelta = {300, 120};
    t->resizeTextMinSize = 30;
    t->resizeTextMaxSize = 20;
    // A minimum of 30 and a maximum of 20 act as 20 to 30, and "OK" fits at the upper end.
    EXPECT_EQ(t->DrawnFontSize(), 30);
}

TEST_F(TextFitTest, BestFitAtHalfScaleMatchesTheCanvasSize) {
    engine::Text* t = MakeText("ارفع مستوى المطار لكسب المزيد من المال", 360, 130, 70);
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 10;
    t->resizeTextMaxSize = 70;
    const int full = t->DrawnFontSize(1.0f, 1.0f);
    // The size comes back in canvas units, not pixels: at half scale a size of 40 is about 20
    // pixels high. Glyph widths do not shrink exactly in proportion, so the two picks may differ
    // by up to 3.
    const int half = t->DrawnFontSize(0.5f, 0.5f);
    EXPECT_NEAR(half, full, 3);
    EXPECT_FALSE(t->Overflows(0.5f, 0.5f));
    EXPECT_FALSE(t->Overflows(1.0f, 1.0f));
    // Asked again after the half-scale calls, so a size remembered for one scale must not be
    // handed out for another.
    EXPECT_EQ(t->DrawnFontSize(1.0f, 1.0f), full) << "each scale finds its own size again";
}

TEST_F(TextFitTest, SettingsComeFromTemplates) {
    nlohmann::json node = nlohmann::json::parse(R"({
        "name": "Title", "rect": true, "sizeDelta": [200, 50],
        "components": [{"type": "Text", "text": "Tempo", "fontSize": 44, "lineSpacing": 1.25,
                        "resizeTextForBestFit": true, "resizeTextMinSize": 18, "resizeTextMaxSize": 52}]})");
    engine::GameObject* obj = engine::Instantiate(node, MakeCanvas()->transform());
    ASSERT_NE(obj, nullptr);
    auto* t = obj->GetComponent<engine::Text>();
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->lineSpacing, 1.25f);
    EXPECT_TRUE(t->resizeTextForBestFit);
    EXPECT_EQ(t->resizeTextMinSize, 18);
    EXPECT_EQ(t->resizeTextMaxSize, 52);
    EXPECT_EQ(t->fontSize, 44);

    // A component that names only its type keeps the defaults, so existing templates without these
    // settings draw with best fit off and single spacing.
    auto* plain = engine::Instantiate(nlohmann::json::parse(R"({"name": "T", "rect": true, "components": [{"type": "Text"}]})"))
                      ->GetComponent<engine::Text>();
    EXPECT_FALSE(plain->resizeTextForBestFit);
    EXPECT_FLOAT_EQ(plain->lineSpacing, 1.0f);
}

TEST_F(TextFitTest, PainterDrawsAtTheBestFitSize) {
    // A white text on the dark background in a 400 x 80 rectangle: drawn pixels outside it show
    // the overflow.
    engine::Text* t = MakeText("Buy more planes to earn more money", 400, 80, 60);
    t->wrap = false;
    // Draws a frame, then subtracts the pixels inside the rectangle from all drawn ones. The
    // corners are its upper left and lower right, and the area is widened by a pixel on each side
    // so smoothed edges do not count as overflow.
    auto outside = [&] {
        display_->DrawNow();
        auto [x0, y0] = CanvasPixel(-200, 40);
        auto [x1, y1] = CanvasPixel(200, -40);
        int all = CountNonBackground(0, 0, kW, kH);
        return all - CountNonBackground(x0 - 1, y0 - 1, x1 + 1, y1 + 1);
    };
    EXPECT_GT(outside(), 50);
    t->resizeTextForBestFit = true;
    t->resizeTextMaxSize = 60;
    // The minimum size is left at its default, which has to be small enough for this unwrapped
    // line to fit. The call draws a new frame, and the count below reads that same frame, since
    // zero pixels outside would also hold for a blank picture.
    EXPECT_EQ(outside(), 0);
    EXPECT_GT(CountNonBackground(0, 0, kW, kH), 200) << "and it is drawn";
}

}  // namespace
