// The video overlay drawn offscreen in each of the nine languages: its title, countdown and close
// label come from the language table and are drawn as glyphs, not left blank. The pictures are
// kept in the build folder (ad-overlay-<code>.png) for a look by eye.
#include <string>
#include <vector>

#include "RenderTestScene.h"
#include "engine/ui/Text.h"
#include "platform/native/AdOverlay.h"
#include "state/DBManager.h"
#include "state/GameDataUtils.h"

namespace {

class AdOverlayPicturesTest : public rendertest::RenderFixture {
protected:
    std::vector<engine::Color> Pixels() const {
        std::vector<engine::Color> px;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) px.push_back(display_->PixelAt(x, y));
        return px;
    }
};

TEST_F(AdOverlayPicturesTest, EveryLanguageShowsItsTexts) {
    engine::GameObject* bridge = engine::GameObject::Create("SDKSupervisor");
    DBManager* db = bridge->AddComponent<DBManager>();
    AdStandIn::Playback playback;
    playback.duration = 5.0f;
    playback.elapsed = 1.2f;  // 4 s left
    for (const char* code : {"EN", "CN", "FR", "DE", "JP", "KR", "NED", "AR", "RU"}) {
        GameDataUtils::CurrentLanguage = code;
        ASSERT_TRUE(db->LoadlanguageInfor()) << code;
        AdOverlay* overlay = AdOverlay::Create(nullptr);
        overlay->Show(playback);
        std::string countdown = GameDataUtils::GetUnitLanguageStr("AdRewardIn");
        countdown.replace(countdown.find("{0}"), 3, "4");
        EXPECT_EQ(overlay->countdownText(), countdown) << code;
        EXPECT_EQ(overlay->titleText(), GameDataUtils::GetUnitLanguageStr("Ad")) << code;
        display_->DrawNow();
        display_->SaveScreenshot(std::string(AIRPORT_BINARY_DIR) + "/ad-overlay-" + code + ".png");
        const std::vector<engine::Color> withTexts = Pixels();

        // The same picture with the texts emptied: the glyphs are what differs.
        for (auto* t : overlay->gameObject()->GetComponentsInChildren<engine::Text>(true)) t->text.clear();
        display_->DrawNow();
        const std::vector<engine::Color> without = Pixels();
        auto strip = [&](int top, int bottom) {
            int n = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = 0; x < kW; ++x) {
                    const engine::Color& a = withTexts[static_cast<std::size_t>(y * kW + x)];
                    const engine::Color& b = without[static_cast<std::size_t>(y * kW + x)];
                    if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.3f) ++n;
                }
            return n;
        };
        EXPECT_GT(strip(150, 260), 150) << code << ": title";
        EXPECT_GT(strip(800, 860), 150) << code << ": countdown";
        EXPECT_GT(strip(25, 85), 80) << code << ": close label";
        engine::GameObject::Destroy(overlay->gameObject());
        Frames(1);
    }
}

}  // namespace
