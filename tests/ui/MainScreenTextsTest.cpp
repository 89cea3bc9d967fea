// The main screen's texts in all nine languages, in the states that show its longest texts: a huge
// sum of money, a maxed track, a step waiting for a locked tower, all three running boosts, the
// level-up button, and the top level. Pictures land in <build dir>/pictures.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "state/GameDataUtils.h"
#include "support/PanelPictures.h"
#include "ui/panels/UIMain_Airport.h"
#include "world/WorldFixture.h"

namespace {

class MainScreenTextsTest : public worldtest::WorldFixture {
protected:
    UIMain_Airport* StartScreen() {
        StartGame();
        Frames(1);
        engine::GameObject* obj = engine::GameObject::Find("UI_Canvas/UI/UIMain_Airport");
        return obj ? obj->GetComponent<UIMain_Airport>() : nullptr;
    }
};

TEST_F(MainScreenTextsTest, TheBusiestScreenFitsInEveryLanguage) {
    testsupport::PanelPictures pictures;
    UIMain_Airport* screen = StartScreen();
    ASSERT_NE(screen, nullptr);
    GameCityData& city = GameDataUtils::_currentGameCityData;
    city.currentProfitLevel = 20;  // "Max"
    city.currentSpeedLevel = 19;
    city.currentStationLevel = 7;  // waits for the second tower
    (*city.StationInfoList)[1].isUnLock = false;
    GameDataUtils::_userData.currentUserLevel = 88;
    root->UpdateTopPanelInfo_UIMain();
    GameDataUtils::_userData.currentExp = GameDataUtils::_currentLevelUpData.Exp;  // the level-up button
    GameDataUtils::_userData.currentMoney = BigInteger::Parse("987654321987654321987654321987654321");
    for (const char* boost : {"Double", "Speed", "Special"}) root->AddBuff(boost);
    screen->investButton->gameObject()->SetActive(true);
    screen->UpdateBottomInfo();
    Run(0.5f);
    ASSERT_EQ(screen->buffItemInUse.size(), 3u);
    EXPECT_TEXTS_FIT(pictures.ShootAll(screen->gameObject(), "UIMain_Airport-busy"));
}

TEST_F(MainScreenTextsTest, TheTopLevelFitsInEveryLanguage) {
    testsupport::PanelPictures pictures;
    UIMain_Airport* screen = StartScreen();
    ASSERT_NE(screen, nullptr);
    GameDataUtils::_userData.currentUserLevel = static_cast<int>(GameDataUtils::_userLevelUpOriginData->size());
    GameDataUtils::_currentLevelUpData = GameDataUtils::_userLevelUpOriginData->back();
    GameDataUtils::_userData.currentExp = GameDataUtils::_currentLevelUpData.Exp;
    GameDataUtils::_currentGameCityData.currentStationLevel = 21;
    screen->UpdateBottomInfo();
    Run(0.5f);
    EXPECT_TEXTS_FIT(pictures.ShootAll(screen->gameObject(), "UIMain_Airport-top"));
}

}  // namespace
