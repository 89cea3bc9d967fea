// The panel-picture support on a small panel of known texts: what it reports, where the pictures go,
// and the language switch.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "common/CEventMonitor.h"
#include "common/CEventObj.h"
#include "common/ListenerDel.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/RectTransform.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "state/GameDataUtils.h"
#include "support/EngineFixture.h"
#include "support/PanelPictures.h"

namespace {

using testsupport::PanelPictureReport;
using testsupport::PanelPictures;

// Draws a panel loaded from a JSON fixture and checks the report and the PNG file that come back.
// SetUp builds a canvas and hangs the panel under it; the tests then change single texts or
// rectangles and call Shoot for one language or ShootAll for nine. A report lists only the texts
// with a problem, either running out of their rectangle or holding a character without a glyph.
// The language, the event listeners and the font hint are shared beyond one test, so TearDown
// clears the listener and the hint.
class PanelPicturesTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* canvas = engine::GameObject::Create("UI_Canvas", nullptr, true);
        canvas->AddComponent<engine::Canvas>();
        std::ifstream in(std::filesystem::path(AIRPORT_TEST_FIXTURES) / "ui" / "TextFitPanel.json");
        panel = engine::Instantiate(nlohmann::json::parse(in), canvas->transform());
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        // The listener points at a probe that is a local of the test and is gone by now. Removing
        // it here, rather than at the end of the test, also covers a test that an ASSERT has ended
        // early.
        CEventMonitor<CEventObj>::RemoveKeyEventListener("ChangeLanguage_UIMain");
        engine::FontLibrary::Get().SetLanguageHint("");
        EngineFixture::TearDown();
    }
    // The path is relative to the panel's root, so it lacks the "TextFitPanel/" that report paths
    // begin with. The result is null if the object or its Text is absent, and most callers use it
    // unchecked.
    engine::Text* TextAt(const std::string& path) const {
        engine::Transform* t = panel->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    }
    /// Problems of a report by path.
    static std::vector<std::string> Paths(const PanelPictureReport& r) {
        std::vector<std::string> out;
        for (const auto& p : r.problems) out.push_back(p.path);
        return out;
    }

    engine::GameObject* panel = nullptr;
};

TEST_F(PanelPicturesTest, ReportsTheTextThatRunsOverAndWritesThePicture) {
    PanelPictures pictures;
    PanelPictureReport r = pictures.Shoot(panel, "TextFitPanel", "EN");
    EXPECT_EQ(r.textsChecked, 5) << "the inactive text is left out";
    ASSERT_EQ(Paths(r), (std::vector<std::string>{"TextFitPanel/Content/Overflows"})) << r.Describe();
    const auto& p = r.problems[0];
    EXPECT_TRUE(p.overflows);
    EXPECT_TRUE(p.missing.empty());
    EXPECT_EQ(p.language, "EN");
    EXPECT_EQ(p.text, "Buy more planes to earn more money");
    EXPECT_EQ(p.fontSize, 44);
    // box is the size the drawn text needs and rect is the space it was given. The text runs over
    // in width.
    EXPECT_GT(p.box.width, p.rect.width);
    EXPECT_NE(r.Describe().find("TextFitPanel/Content/Overflows [EN] \"Buy more planes to earn more money\": runs out of its 360x70"),
              std::string::npos)
        << r.Describe();
    EXPECT_FALSE(testsupport::TextsFit(r));

    // The best-fit twin was shrunk to fit; the others fit as they are.
    EXPECT_LT(TextAt("Content/BestFit")->DrawnFontSize(), 44);

    ASSERT_FALSE(r.picture.empty());
    EXPECT_EQ(r.picture, PanelPictures::Folder() / "TextFitPanel-EN.png");
    SDL_Surface* png = IMG_Load(r.picture.string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 1080);
    EXPECT_EQ(png->h, 1920);
    SDL_FreeSurface(png);

    // Fixed, nothing is left to report.
    TextAt("Content/Overflows")->wrap = true;
    // The width stays at 360, so the text has to fit by wrapping; the height grows from 70 to 200
    // to make room for the extra lines.
    TextAt("Content/Overflows")->gameObject()->rectTransform()->sizeDelta = {360, 200};
    EXPECT_TRUE(testsupport::TextsFit(pictures.Shoot(panel, "TextFitPanel", "EN")));
}

TEST_F(PanelPicturesTest, ArabicAndChineseTextsAreMeasuredAsDrawn) {
    PanelPictures pictures;
    // Squeezed, the right-to-left text and the Chinese one run over too; a character no font has
    // is reported with the text's path.
    TextAt("Content/Arabic")->gameObject()->rectTransform()->sizeDelta = {200, 100};
    TextAt("Content/Chinese")->gameObject()->rectTransform()->sizeDelta = {300, 150};
    // U+E000 lies in Unicode's private use area, which has no standard character, so fonts are not
    // expected to draw it.
    TextAt("Fits")->text = "LEVEL \uE000";
    PanelPictureReport r = pictures.Shoot(panel, "TextFitPanelSqueezed", "EN");
    // The order matters as well as the content: Fits comes before the children of Content, and
    // problems[0] below relies on that. Overflows is listed again because it was left as loaded.
    EXPECT_EQ(Paths(r), (std::vector<std::string>{"TextFitPanel/Fits", "TextFitPanel/Content/Overflows",
                                                  "TextFitPanel/Content/Arabic", "TextFitPanel/Content/Chinese"}))
        << r.Describe();
    ASSERT_FALSE(r.problems.empty());
    // The two kinds of problem are separate: a text that fits its rectangle is still reported for
    // a missing glyph.
    EXPECT_FALSE(r.problems[0].overflows);
    EXPECT_EQ(r.problems[0].missing, "\uE000");
    EXPECT_NE(r.Describe().find("no glyph for \"\uE000\""), std::string::npos);
}

TEST_F(PanelPicturesTest, HalfSizePicturesMeasureAtTheirOwnScale) {
    PanelPictures pictures(540, 960);
    PanelPictureReport r = pictures.Shoot(panel, "TextFitPanelHalf", "DE");
    // The same single text as at full size. If the text were measured at one scale and its
    // rectangle at another, halving the picture would change this list.
    EXPECT_EQ(Paths(r), (std::vector<std::string>{"TextFitPanel/Content/Overflows"})) << r.Describe();
    SDL_Surface* png = IMG_Load(r.picture.string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 540);
    SDL_FreeSurface(png);
}

struct LanguageProbe {
    engine::Text* text = nullptr;
    int raised = 0;
    void OnChange(const std::string&, CEventObj*) {
        ++raised;
        // Reads the string while the event is being raised, so the new language's table must be
        // loaded before the event goes out; otherwise the text would show the former language.
        text->text = GameDataUtils::GetUnitLanguageStr("LEVEL");
    }
};

TEST_F(PanelPicturesTest, EveryLanguageIsLoadedAndAnnouncedThenTheFormerOneComesBack) {
    GameDataUtils::CurrentLanguage = "FR";
    // Loads French before the listener is added, so this switch is not counted. The count at the
    // end is then nine languages plus the return to FR, ten in all.
    ASSERT_TRUE(PanelPictures::SwitchLanguage("FR"));
    // A text that follows the language in a rectangle too small for any of them.
    LanguageProbe probe;
    probe.text = TextAt("Fits");
    // At 20 wide even the shortest translation runs over. That puts the text into every report,
    // where its string can be read, beside the Overflows text: two problems each.
    probe.text->gameObject()->rectTransform()->sizeDelta = {20, 90};
    CEventMonitor<CEventObj>::AddEventListener("ChangeLanguage_UIMain",
                                               ListenerDel<CEventObj>::Bind(&probe, &LanguageProbe::OnChange));
    PanelPictures pictures(540, 960);
    std::vector<PanelPictureReport> reports = pictures.ShootAll(panel, "TextFitPanelLanguages");
    ASSERT_EQ(reports.size(), 9u);
    const std::vector<std::pair<std::string, std::string>> want{
        {"AR", "المستوى"}, {"CN", "等级"}, {"NED", "NIVEAU"}, {"FR", "NIVEAU"}, {"DE", "STUFE"},
        {"JP", "レベル"}, {"KR", "레벨"}, {"RU", "УРОВЕНЬ"}, {"EN", "LEVEL"}};
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].first);
        EXPECT_EQ(reports[i].language, want[i].first);
        ASSERT_EQ(reports[i].problems.size(), 2u) << reports[i].Describe();
        EXPECT_EQ(reports[i].problems[0].path, "TextFitPanel/Fits");
        EXPECT_EQ(reports[i].problems[0].text, want[i].second);
        EXPECT_EQ(reports[i].problems[0].language, want[i].first);
        EXPECT_EQ(reports[i].picture, PanelPictures::Folder() / ("TextFitPanelLanguages-" + want[i].first + ".png"));
        EXPECT_TRUE(std::filesystem::exists(reports[i].picture));
    }
    EXPECT_EQ(probe.raised, 10) << "nine languages and the way back";
    EXPECT_EQ(GameDataUtils::CurrentLanguage, "FR");
    EXPECT_EQ(probe.text->text, "NIVEAU");
    EXPECT_FALSE(testsupport::TextsFit(reports));
}

TEST_F(PanelPicturesTest, APanelOpenedAfterEachSwitchShowsThatLanguage) {
    // A panel that sets its texts when opened, as most do: the opener runs in each language.
    engine::Text* title = TextAt("Fits");
    int opened = 0;
    PanelPictures pictures(540, 960);
    std::vector<PanelPictureReport> reports = pictures.ShootAll("TextFitPanelOpened", [&] {
        ++opened;
        // The added character has no glyph, so the title is reported in every language whatever
        // its width, and the report then shows which string the opener had set.
        title->text = GameDataUtils::GetUnitLanguageStr("Speed") + " \uE000";
        return panel;
    });
    ASSERT_EQ(reports.size(), 9u);
    EXPECT_EQ(opened, 9);
    // Reports keep the language order of the test above: index 8 is EN and index 1 is CN.
    ASSERT_EQ(reports[8].problems.size(), 2u) << reports[8].Describe();
    EXPECT_EQ(reports[8].problems[0].text, "Speed \uE000");
    ASSERT_EQ(reports[1].problems.size(), 2u) << reports[1].Describe();
    EXPECT_EQ(reports[1].problems[0].text, "速度 \uE000");
    EXPECT_TRUE(reports[1].opened);

    // A panel that does not open is a failure of its own, not a clean report.
    PanelPictureReport none = pictures.Shoot("TextFitPanelNone", "EN", [] { return nullptr; });
    EXPECT_FALSE(none.opened);
    EXPECT_FALSE(none.ok());
    EXPECT_NE(none.Describe().find("the panel did not open"), std::string::npos);
    EXPECT_FALSE(testsupport::TextsFit(none));
}

}  // namespace
