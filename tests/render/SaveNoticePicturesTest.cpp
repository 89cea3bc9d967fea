// The damaged-save notice drawn offscreen in each of the nine languages: a strip at the top of the
// screen whose text comes from the language table and is drawn as glyphs, then switched off after
// its time. The pictures are kept in the build folder (save-notice-<code>.png) for a look by eye.
#include <string>
#include <vector>

#include "RenderTestScene.h"
#include "engine/ui/Text.h"
#include "state/DBManager.h"
#include "state/GameDataUtils.h"
#include "ui/widgets/SaveNotice.h"

namespace {

class SaveNoticePicturesTest : public rendertest::RenderFixture {
protected:
    /// Pixels of rows [top, bottom) that differ between two drawings.
    static int Differing(const std::vector<engine::Color>& a, const std::vector<engine::Color>& b, int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < kW; ++x) {
                const auto& p = a[static_cast<std::size_t>(y * kW + x)];
                const auto& q = b[static_cast<std::size_t>(y * kW + x)];
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.3f) ++n;
            }
        return n;
    }
    std::vector<engine::Color> Pixels() {
        display_->DrawNow();
        std::vector<engine::Color> px;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) px.push_back(display_->PixelAt(x, y));
        return px;
    }
};

TEST_F(SaveNoticePicturesTest, EveryLanguageShowsTheNoticeAtTheTopUntilItsTimeIsUp) {
    DBManager* db = engine::GameObject::Create("SDKSupervisor")->AddComponent<DBManager>();
    EXPECT_EQ(SaveNotice::ShowRaised(), nullptr) << "nothing raised, nothing shown";
    for (const char* code : {"EN", "CN", "FR", "DE", "JP", "KR", "NED", "AR", "RU"}) {
        GameDataUtils::CurrentLanguage = code;
        ASSERT_TRUE(db->LoadlanguageInfor()) << code;
        SaveNotice::Raise(SaveNotice::kFailedKey);
        SaveNotice::Raise(SaveNotice::kTextKey);  // raised twice, the last one shown once
        engine::GameObject* notice = SaveNotice::ShowRaised();
        ASSERT_NE(notice, nullptr) << code;
        EXPECT_EQ(SaveNotice::ShowRaised(), nullptr) << code;
        auto* text = notice->GetComponentsInChildren<engine::Text>(true).at(0);
        EXPECT_EQ(text->text, GameDataUtils::GetUnitLanguageStr(SaveNotice::kTextKey)) << code;
        EXPECT_NE(text->text, SaveNotice::kTextKey) << code << ": the key has no text";
        const auto withText = Pixels();
        display_->SaveScreenshot(std::string(AIRPORT_BINARY_DIR) + "/save-notice-" + code + ".png");
        const std::string shown = text->text;
        text->text.clear();
        const auto without = Pixels();
        // The strip runs from 20 canvas units below the top, drawn here at half scale.
        const int bottom = static_cast<int>((20 + SaveNotice::kHeight) / 2);
        EXPECT_GT(Differing(withText, without, 10, bottom), 150) << code << ": the text in the strip";
        EXPECT_EQ(Differing(withText, without, bottom + 2, kH), 0) << code << ": nothing below the strip";
        text->text = shown;

        Frames(static_cast<int>(SaveNotice::kShownSeconds * 60) - 30);
        EXPECT_TRUE(notice->activeSelf()) << code;
        Frames(60);
        EXPECT_FALSE(notice->activeSelf()) << code << ": still shown after its time";
        engine::GameObject::Destroy(notice);
        Frames(1);
    }
}

}  // namespace
