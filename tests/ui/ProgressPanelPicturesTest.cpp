// The progress panels drawn in the nine languages with the longest things they show: high unlock
// levels, lifetime earnings of many digits, five-digit multipliers and those of a week of resets,
// and the warning over the investment panel. No text may run out of its box or show boxes for glyphs.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/SDKSupervisorDemo.h"
#include "support/PanelPictures.h"
#include "ui/panels/UIInvestmentPanel.h"
#include "ui/panels/UIStationDeblockPanel.h"
#include "ui/panels/UITurnOnCityPanel.h"
#include "world/WorldFixture.h"

namespace {

class ProgressPanelPicturesTest : public worldtest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::GameObject::Find("SDKSupervisor")->AddComponent<SDKSupervisorDemo>();
        auto& levels = *GameDataUtils::_mapAbdStationOriginData;
        levels["Map0"].Station3Unlcok_Lv = 188;  // three digits: the widest level text
        levels["Map1"].MapUnlock_Lv = 199;
    }
    /// The panel's object while it is up, else none.
    static engine::GameObject* Shown(const std::string& name) {
        engine::GameObject* obj = engine::GameObject::Find("UI_Canvas/UI/" + name);
        return obj && obj->activeInHierarchy() ? obj : nullptr;
    }
    static void CloseAll() {
        if (auto* p = Panel<UIStationDeblockPanel>("UIStationDeblockPanel"); p && Shown("UIStationDeblockPanel")) p->OnCloseButtonClick();
        if (auto* p = Panel<UITurnOnCityPanel>("UITurnOnCityPanel"); p && Shown("UITurnOnCityPanel")) p->OnCloseButtonClick();
        if (auto* p = Panel<UIInvestmentPanel>("UIInvestmentPanel"); p && Shown("UIInvestmentPanel")) {
            p->OnWarningNoButtonClick();
            p->OnCloseButtonClick();
        }
    }
    void OpenInvestment(const char* lifetime, float multiplier) {
        GameDataUtils::_userData.timeLifeEarnMoney = BigInteger::Parse(lifetime);
        GameDataUtils::_userData.resetProfitMutil = multiplier;
        SDKSupervisorDemo::_ins->receivedAdMsg({{"msgType", 0}, {"adType", 2}, {"hasAd", 1}});
        gc->OpenUIInvestmentPanel();
    }
};

TEST_F(ProgressPanelPicturesTest, EveryFaceFitsInEveryLanguage) {
    struct Face {
        const char* picture;
        const char* panel;
        int texts;  ///< the texts shown, every one of them checked
        std::function<void()> open;
    } faces[] = {
        {"UIStationDeblockPanel-Locked", "UIStationDeblockPanel", 3,
         [this] {
             GameDataUtils::_userData.currentUserLevel = 3;
             gc->OpenUIStationDeblockPanel(2);
         }},
        {"UITurnOnCityPanel-Map1", "UITurnOnCityPanel", 3,
         [this] {
             root->OpenCityStation("Map1");
             gc->OpenUITurnOnCityPanel();
         }},
        {"UIInvestmentPanel-Large", "UIInvestmentPanel", 9,
         [this] { OpenInvestment("987654321987654321987654321987654321987654", 11000.5f); }},
        {"UIInvestmentPanel-Late", "UIInvestmentPanel", 9,
         [this] {
             // Weeks of resets: the multipliers in their exponent form ("3.2e+12%"), a late offer.
             OpenInvestment("4321098765432109876543210987654321098765432109876543210987654321098765", 3.2e12f);
             EXPECT_GT(Panel<UIInvestmentPanel>("UIInvestmentPanel")->lastTimeLifemutil, 1e30f);
         }},
        {"UIInvestmentPanel-Warning", "UIInvestmentPanel", 13,
         [this] {
             // A table whose one step has no step after it: the reset gains nothing and asks first.
             *GameDataUtils::_investTimeLifeEarnDataList = {{BigInteger::Parse("1000"), 100.0f}};
             OpenInvestment("9", 100.0f);
             auto* panel = Panel<UIInvestmentPanel>("UIInvestmentPanel");
             panel->OnAdsButtonClick();
             EXPECT_TRUE(panel->warningObj->activeSelf());
         }},
    };
    const auto shipped = *GameDataUtils::_investTimeLifeEarnDataList;
    testsupport::PanelPictures pictures;
    StartGame();
    Run(1.0f);
    for (const Face& f : faces) {
        SCOPED_TRACE(f.picture);
        const auto reports = pictures.ShootAll(f.picture, [&]() -> engine::GameObject* {
            CloseAll();
            *GameDataUtils::_investTimeLifeEarnDataList = shipped;
            f.open();
            return Shown(f.panel);
        }, 30);  // past the pop of the panel
        EXPECT_TEXTS_FIT(reports);
        for (const auto& r : reports) EXPECT_EQ(r.textsChecked, f.texts) << r.language;
        CloseAll();
        root->OpenCityStation("Map0");
    }
}

}  // namespace
