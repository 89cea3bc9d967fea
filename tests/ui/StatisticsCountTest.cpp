// The lifetime statistics counted through a headless game: each counter moves by one at its own
// event and at no other (a second clearing of the same monster counts nothing), time played and
// lifetime earnings follow the game, and the best income is the best the top bar showed.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "state/GameDataUtils.h"
#include "ui/TowerViewFixture.h"
#include "ui/panels/PlaneInfoItem.h"
#include "ui/panels/UIIncreasePlane_Platform.h"
#include "ui/panels/UIMain_Airport.h"
#include "world/MapRoot.h"
#include "world/MonsterItem.h"
#include "world/SuperPlaneItem.h"

namespace {

/// The counters that move one at a time, in a fixed order.
std::array<std::int32_t, 6> Counters() {
    const PlayerStatistics& s = GameDataUtils::_playerStats;
    return {s.planesBought, s.levelsReached, s.investmentsMade, s.videosWatched, s.monstersShotDown, s.superPlanesCaught};
}
enum Counter { kPlanes, kLevels, kInvestments, kVideos, kMonsters, kSuperPlanes };

class StatisticsCountTest : public towerviewtest::TowerViewFixture {
protected:
    void SetUp() override {
        TowerViewFixture::SetUp();
        GameDataUtils::_userData.isNewPlayerGuide = false;
        Record(0).currentSpeedLevel = 20;  // arrivals every few seconds
    }
    UIMain_Airport* Screen() const {
        return engine::GameObject::Find("UI_Canvas/UI/UIMain_Airport")->GetComponent<UIMain_Airport>();
    }
};

TEST_F(StatisticsCountTest, EachCounterMovesOnceAtItsEventAndAtNoOther) {
    Begin();
    const PlayerStatistics& stats = GameDataUtils::_playerStats;
    EXPECT_EQ(Counters(), (std::array<std::int32_t, 6>{})) << "a new game starts from nothing";
    EXPECT_EQ(stats.startDate.size(), 10u) << stats.startDate;

    struct Step {
        const char* what;
        std::function<void()> act;
        int counter;  ///< the one that moves by one; -1 for none
    };
    const Step steps[] = {
        {"a plane bought", [&] {
             gc->OpenUIIncreasePlane_Platform(0);
             Frames(2);
             auto* panel = engine::GameObject::Find("UI_Canvas/UI/UIIncreasePlane_Platform")->GetComponent<UIIncreasePlane_Platform>();
             GameDataUtils::_userData.currentMoney = panel->planeInfoItemArray[0]->currentCost;
             Frames(8);
             panel->planeInfoItemArray[0]->costButton->Click();
             panel->closeButton->Click();
             Frames(10);
         }, kPlanes},
        {"a plane the player cannot afford", [&] {
             gc->OpenUIIncreasePlane_Platform(0);
             Frames(2);
             auto* panel = engine::GameObject::Find("UI_Canvas/UI/UIIncreasePlane_Platform")->GetComponent<UIIncreasePlane_Platform>();
             GameDataUtils::_userData.currentMoney = 0;
             panel->planeInfoItemArray[0]->OnCostButtonClick();
             BackToMap();
         }, -1},
        {"a level-up", [&] {
             GameDataUtils::_userData.currentExp = GameDataUtils::_currentLevelUpData.Exp;
             Screen()->OnLevelUpButtonClick();
             Screen()->OnLevelUpButtonClick();  // a second click on the emptied bar levels nothing
             BackToMap();
         }, kLevels},
        {"the monster shot down", [&] {
             gc->mLogicScheduler.UnSchedule("LoopMonsterItemAppearTime");
             root->AppearMonsterItem();
             ASSERT_TRUE(RunUntil([&] { return root->monsterItem && root->monsterItem->isMove; }, 3.0f));
             root->ClearMonsterItem(true);
             root->ClearMonsterItem(true);  // already leaving: not a second kill
             Run(3.0f);
             BackToMap();
         }, kMonsters},
        {"the monster leaving unharmed", [&] {
             root->AppearMonsterItem();
             ASSERT_TRUE(RunUntil([&] { return root->monsterItem && root->monsterItem->isMove; }, 3.0f));
             root->ClearMonsterItem(false);
             Run(3.0f);
             BackToMap();
         }, -1},
        {"the super plane caught", [&] {
             root->superPlanebuffTime = 1;
             root->LoopSuperPlaneBuffAppearTime();
             ASSERT_TRUE(RunUntil([&] { return root->superPlaneItem && root->superPlaneItem->isFlying; }, 2.0f));
             engine::Transform* plane = root->superPlaneItem->transform();
             engine::Transform* cam = engine::Camera::main()->transform();
             cam->SetPosition({plane->position().x, plane->position().y, cam->position().z});
             Frames(1);
             Tap({plane->position().x, plane->position().y});
             ASSERT_EQ(Current(), "UISuperPanelPanel");
             BackToMap();
         }, kSuperPlanes},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        std::array<std::int32_t, 6> expected = Counters();
        if (step.counter >= 0) ++expected[static_cast<std::size_t>(step.counter)];
        step.act();
        EXPECT_EQ(Counters(), expected);
    }

    // Time and money: the seconds of play, every coin earned, the best figure shown.
    const std::int64_t played = stats.timePlayed;
    const BigInteger lifetime = stats.lifetimeEarnings;
    const BigInteger userLifetime = GameDataUtils::_userData.timeLifeEarnMoney;
    Run(20.0f);
    EXPECT_NEAR(static_cast<double>(stats.timePlayed - played), 20.0, 1.0);
    EXPECT_EQ(stats.lifetimeEarnings - lifetime, GameDataUtils::_userData.timeLifeEarnMoney - userLifetime);
    EXPECT_GT(stats.lifetimeEarnings, lifetime);
    EXPECT_GE(stats.bestIncome, gc->IncomePerSecond());
    EXPECT_GT(stats.bestIncome, 0);
}

}  // namespace
