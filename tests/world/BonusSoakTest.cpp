// Ten game hours on the virtual clock with a player who taps every super plane and every monster and
// takes every reward: the planes end on their lines, the pools stop growing after the first hour and
// the scheduler's list stays bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "ui/framework/WindowSwitch.h"
#include "ui/panels/RewardPanelBase.h"
#include "ui/panels/UIMonsterBonusPanel.h"
#include "BonusFixture.h"

namespace {

using worldtest::BonusFixture;

class BonusSoakTest : public BonusFixture {
protected:
    int superPlanesTapped = 0, monsterTaps = 0, superRewards = 0, monsterRewards = 0;
    std::size_t mostEntries = 0;

    /// Objects of each pooled kind that exist anywhere in the world, idle or in use (pool objects
    /// carry the name of their template, and the templates are named as their pools).
    static std::map<std::string, int> PooledObjects() {
        std::map<std::string, int> count;
        for (const std::string& type : GameDataUtils::poolManagerType) count[type] = 0;
        std::function<void(const engine::Transform*)> walk = [&](const engine::Transform* t) {
            if (auto it = count.find(t->gameObject()->name); it != count.end()) ++it->second;
            for (const engine::Transform* c : t->children()) walk(c);
        };
        for (const engine::GameObject* r : engine::World::Get().roots()) walk(r->transform());
        return count;
    }
    static std::string CurrentPanel() {
        auto* ws = CommonWorkFlow::UIBase::WindowSwitch::instance;
        return ws && ws->CurPanel() ? ws->CurPanel()->name : "";
    }
    /// Half a second of play, then the player takes what is on offer.
    void Play() {
        Run(0.5f);
        mostEntries = std::max(mostEntries, gc->mLogicScheduler.PendingCount());
        const std::string panel = CurrentPanel();
        if (panel == "UIMonsterBonusPanel") {
            engine::GameObject::Find("UI_Canvas/UI/" + panel)->GetComponent<UIMonsterBonusPanel>()->sureButton->Click();
            ++monsterRewards;
        } else if (panel == "UISuperPanelPanel") {
            engine::GameObject::Find("UI_Canvas/UI/" + panel)->GetComponent<RewardPanelBase>()->closeButton->Click();
            ++superRewards;
        } else if (!panel.empty() && panel != "UIMain_Airport") {
            gc->CloseCurrentPanelWithAnimation();  // whatever else asks for attention (the rating prompt)
        } else if (GameDataUtils::isInUIMain) {  // the map takes no taps under a panel
            if (root->IsSuperPlaneOut() && root->superPlaneItem->isFlying) {
                TapSuperPlane();
                ++superPlanesTapped;
            } else if (root->IsMonsterOut() && root->monsterItem->isMove) {
                TapMonster();
                ++monsterTaps;
            }
        }
    }
    void PlayHours(int hours) {
        for (int i = 0; i < hours * 3600 * 2; ++i) Play();
    }
};

TEST_F(BonusSoakTest, TenHoursOfTappingEveryEventLeaveThePlanesOnTheirLinesAndNothingGrowing) {
    Bought(0, 0, {1, 1, 1});
    GameDataUtils::_userData.isNewPlayerGuide = false;
    GameDataUtils::_userData.isFirstMonster = false;
    Start();
    PlayHours(1);
    const auto afterFirstHour = PooledObjects();
    const std::size_t firstHourEntries = mostEntries;
    ASSERT_GT(superPlanesTapped, 0);
    ASSERT_GT(monsterRewards, 0) << "no kill in the first hour: the pools are not warmed up";
    mostEntries = 0;
    PlayHours(9);
    EXPECT_GT(superPlanesTapped, 10 * 50) << "one about every minute";
    EXPECT_EQ(superRewards, superPlanesTapped) << "every tap opened its panel";
    EXPECT_GT(monsterRewards, 10) << "monsters shot down";
    EXPECT_EQ(PooledObjects(), afterFirstHour);
    EXPECT_LE(mostEntries, firstHourEntries + 10) << "the scheduler's list does not grow";
    // The last tap's attack may still be on its way: once the planes are back they fly their lines.
    EXPECT_TRUE(RunUntil([&] {
        for (const PlaneItem* p : AllPlanes("Map0"))
            if (p->planeFlyState != PlaneFlyState::normal) return false;
        return true;
    }, 30.0f));
    EXPECT_TRUE(AllOnTheirLines("Map0"));
}

}  // namespace
