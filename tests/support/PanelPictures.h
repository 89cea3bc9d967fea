// Pictures of panels in every language, and the check that their texts fit.
//
// In a test on a running game (worldtest::WorldFixture after StartGame()) or any scene with a canvas:
//
//     testsupport::PanelPictures pictures;  // an offscreen 1080 x 1920 picture: one pixel per canvas unit
//     EXPECT_TEXTS_FIT(pictures.ShootAll(panelObject, "UIMain_Airport"));
//
// ShootAll goes through the nine languages ("AR" ... "EN"). For each it loads the language's texts
// (GameDataUtils::CurrentLanguage, DBManager::LoadlanguageInfor), raises "ChangeLanguage_UIMain",
// runs two frames so panels set their texts, draws the canvas, writes
// <build dir>/pictures/<name>-<LANG>.png and lists every active, non-empty Text under the panel
// that runs out of its rectangle at the size it is drawn, or holds characters the fonts draw as boxes,
// with its path below the panel, the language and the text. Afterwards the language it found is
// loaded again. Shoot() does one language; Check() only measures, without a picture. The name is the
// picture's file name: tests run in parallel, so give each test its own.
//
// A panel that sets its texts when it is opened (most do) keeps them through a language switch, so
// pass how to open it instead; it runs after each switch and returns the panel:
//
//     EXPECT_TEXTS_FIT(pictures.ShootAll("UIOffLinePanel", [&] {
//         gc->OpenUIOffLinePanel(BigInteger(123456789));
//         return engine::GameObject::Find("UI_Canvas/UI/UIOffLinePanel");
//     }));
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class GameObject;
class OffscreenDisplay;
}  // namespace engine

namespace testsupport {

/// One text that does not fit.
struct TextFitProblem {
    std::string path;         ///< object names from the panel down, "UIMain_Airport/Bottom/Text"
    std::string language;
    std::string text;
    bool overflows = false;   ///< runs out of its rectangle
    std::string missing;      ///< characters drawn as boxes
    int fontSize = 0;         ///< canvas size drawn (best fit's pick)
    engine::Rect rect;        ///< the text's rectangle, local units
    engine::Rect box;         ///< the laid-out picture in it
    engine::Rect ink;         ///< the glyphs in it

    std::string Describe() const;
};

struct PanelPictureReport {
    std::string panel;
    std::string language;
    bool opened = false;            ///< there was a panel to check
    std::filesystem::path picture;  ///< the PNG written; empty when none could be
    int textsChecked = 0;
    std::vector<TextFitProblem> problems;

    bool ok() const { return opened && problems.empty() && !picture.empty(); }
    std::string Describe() const;
};

class PanelPictures {
public:
    /// Opens (or refreshes) a panel in the language just loaded; the panel, or none when it did not open.
    using Opener = std::function<engine::GameObject*()>;

    /// Offscreen pictures of that size (the canvas is 1080 x 1920; 540 x 960 draws it at half scale).
    explicit PanelPictures(int width = 1080, int height = 1920);
    ~PanelPictures();
    PanelPictures(const PanelPictures&) = delete;
    PanelPictures& operator=(const PanelPictures&) = delete;

    /// The nine language codes, in the language table's column order.
    static const std::vector<std::string>& Languages();
    /// Loads a language's texts and raises "ChangeLanguage_UIMain"; false when the table does not load.
    static bool SwitchLanguage(const std::string& code);
    /// Where the pictures go.
    static std::filesystem::path Folder();

    /// The texts under `root` that do not fit, measured at the scale this picture draws them.
    std::vector<TextFitProblem> Check(engine::GameObject* root, const std::string& language, int* textsChecked = nullptr) const;
    /// Switches to `language`, opens the panel, runs `frames` frames, draws, writes the picture and checks
    /// the texts.
    PanelPictureReport Shoot(const std::string& name, const std::string& language, const Opener& open, int frames = 2);
    PanelPictureReport Shoot(engine::GameObject* panel, const std::string& name, const std::string& language, int frames = 2);
    /// Shoot in every language, then back to the language loaded before.
    std::vector<PanelPictureReport> ShootAll(const std::string& name, const Opener& open, int frames = 2);
    std::vector<PanelPictureReport> ShootAll(engine::GameObject* panel, const std::string& name, int frames = 2);

    engine::OffscreenDisplay& display() { return *display_; }

private:
    std::unique_ptr<engine::OffscreenDisplay> display_;
};

/// Success when every text fits and the pictures were written; otherwise every problem, one a line.
::testing::AssertionResult TextsFit(const PanelPictureReport& report);
::testing::AssertionResult TextsFit(const std::vector<PanelPictureReport>& reports);

}  // namespace testsupport

#define EXPECT_TEXTS_FIT(reports) EXPECT_TRUE(::testsupport::TextsFit(reports))
#define ASSERT_TEXTS_FIT(reports) ASSERT_TRUE(::testsupport::TextsFit(reports))
