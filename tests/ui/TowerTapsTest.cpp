// Taps on the map: what a tap on a tower, its badge, its red dot, a speed area or a locked city's
// lock opens; when a tap is not taken (a drag, a panel on top, the moment after a close, a control
// under the finger); and the taps on the monster and the super plane.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TowerViewFixture.h"
#include "engine/render/Animation.h"
#include "engine/render/CircleCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/panels/UIIncreasePlane_Platform.h"
#include "world/CameraController.h"
#include "world/MonsterItem.h"
#include "world/SuperPlaneItem.h"

namespace {

using engine::Vector2;

// Each test sets the saved or live data, starts the game with Begin, finds its target as a world
// point and taps there through the pointer, then reads the panel on top. A tap that opens nothing
// leaves UIMain_Airport on top, so that name is the expected result of a refused tap. BackToMap
// between cases closes what was opened and lets the map take taps again.
class TowerTapsTest : public towerviewtest::TowerViewFixture {
protected:
    // Half a unit below the form item's own position. It looks in Map0 only, so the locked-city
    // test adds the same offset itself.
    Vector2 TowerBody(int k) { return At("Towers/formItem" + std::to_string(k)) + Vector2{0.0f, -0.5f}; }
    Vector2 Badge(int k) { return At("TowerTips/Badge" + std::to_string(k) + "/PlatformLock" + std::to_string(k)); }
    // A missing panel gives a readable text, so the comparison fails with a message instead of
    // going through a null pointer.
    std::string PlanePanelTitle() {
        auto* panel = engine::GameObject::Find("UI_Canvas/UI/UIIncreasePlane_Platform");
        if (!panel) return "<no panel>";
        return panel->transform()->Find("BG/TitleText")->gameObject()->GetComponent<engine::Text>()->text;
    }
};

TEST_F(TowerTapsTest, WhatATapOnATowerItsBadgeOrItsDotOpens) {
    Begin();
    // The row for the third badge runs at lv3 - 1. With lv2 strictly lower, that level is still
    // enough for the second tower: for levels 4 and 8 it would run at 7, which shows that each
    // tower is held to its own level.
    const int lv2 = UnlockLevels().Station2Unlcok_Lv, lv3 = UnlockLevels().Station3Unlcok_Lv;
    ASSERT_LT(lv2, lv3);
    const std::string tower = GameDataUtils::GetUnitLanguageStr("Tower");
    enum Where { Body, OnBadge, Dot };
    struct Case {
        const char* name;
        int tower;
        bool unlocked;
        int level;
        Where where;
        std::string opens;  ///< the panel on top afterwards
        std::string title;  ///< the plane panel's title, when it opens
    } cases[] = {
        {"first tower", 0, true, 1, Body, "UIIncreasePlane_Platform", tower + "1"},
        {"open second tower", 1, true, 1, Body, "UIIncreasePlane_Platform", tower + "2"},
        {"open third tower", 2, true, 1, Body, "UIIncreasePlane_Platform", tower + "3"},
        {"red dot of an open tower", 0, true, 1, Dot, "UIIncreasePlane_Platform", tower + "1"},
        {"locked tower, level too low: the tower offers its unlock", 1, false, lv2 - 1, Body, "UIStationDeblockPanel", ""},
        {"locked tower, level too low: its badge does nothing", 1, false, lv2 - 1, OnBadge, "UIMain_Airport", ""},
        {"locked tower, level reached: its badge offers the unlock", 1, false, lv2, OnBadge, "UIStationDeblockPanel", ""},
        {"third tower's badge at the second tower's level", 2, false, lv3 - 1, OnBadge, "UIMain_Airport", ""},
        {"third tower's badge at its own level", 2, false, lv3, OnBadge, "UIStationDeblockPanel", ""},
        {"locked third tower itself", 2, false, 1, Body, "UIStationDeblockPanel", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row sets only its own tower, and the other towers keep what earlier rows left. Level
        // and money are set afresh each time, so money spent in one row cannot change the next.
        Tower(c.tower).isUnLock = c.unlocked;
        GameDataUtils::_userData.currentUserLevel = c.level;
        GameDataUtils::_userData.currentMoney = BigInteger::Parse("1000000000000000000000000");
        // The data above was written directly, so the locks and the red dots are refreshed by hand
        // before the tap.
        View()->UpdateLockSprite();
        View()->UpdateRedPointTip();
        // The third tower stands under the top bar at rest: the player looks up to it first.
        engine::Camera::main()->transform()->SetPosition({0.0f, c.tower == 2 ? 2.4f : 1.0f, 0.0f});
        // These are world points and do not depend on the camera, but Tap turns them into screen
        // points through it, so the camera must be in place first.
        Vector2 where = c.where == Body ? TowerBody(c.tower) : c.where == OnBadge ? Badge(c.tower)
                                                                                  : At("TowerTips/RedPointTip" + std::to_string(c.tower));
        // An inactive dot still has a position, and a tap there could reach the tower and open the
        // same panel. The row proves something only while the dot shows.
        if (c.where == Dot) ASSERT_TRUE(View()->redPointTip[static_cast<std::size_t>(c.tower)]->activeSelf());
        Tap(where);
        EXPECT_EQ(Current(), c.opens);
        if (!c.title.empty()) EXPECT_EQ(PlanePanelTitle(), c.title);
        BackToMap();
    }
}

// Every row makes its gesture, checks the panel on top, clears up with `then` and taps the tower
// plainly. That last tap must open the plane panel, which shows that a refused gesture leaves
// nothing behind that blocks the next one.
TEST_F(TowerTapsTest, WhenATapIsNotTaken) {
    Begin();
    Stand("UIOffLinePanel");
    // Kept as a world point: each press or move converts it anew, so it still means the tower
    // after a drag has moved the camera.
    const Vector2 t0 = At("Towers/formItem0");
    auto openOffline = [] {
        CommonWorkFlow::UIBase::PanelManager::instance()->OpenPanel<CommonWorkFlow::UIBase::BaseView>(
            "UIOffLinePanel", "Prefabs/UI/Missing/UIOffLinePanel", CommonWorkFlow::UIBase::OpenPanelType::Open_NotDisable);
    };
    // Shared by the two helpers below, which handle one cover at a time. removeCover leaves the
    // pointer as it was, so each call needs an addCover before it.
    engine::GameObject* cover = nullptr;
    auto addCover = [&](Vector2 position, Vector2 size, bool stretch) {
        cover = engine::GameObject::Create("Cover", CommonWorkFlow::UIBase::PanelManager::instance()->UITransform(), true);
        // With anchors at the parent's corners, a size of {0, 0} means no difference from the
        // parent, so the cover fills the whole canvas area.
        if (stretch) {
            cover->rectTransform()->anchorMin = {0.0f, 0.0f};
            cover->rectTransform()->anchorMax = {1.0f, 1.0f};
        }
        cover->rectTransform()->anchoredPosition = position;
        cover->rectTransform()->sizeDelta = size;
        cover->AddComponent<engine::Image>();
        Frames(1);
    };
    auto removeCover = [&] {
        engine::GameObject::Destroy(cover);
        Frames(1);
    };
    struct Case {
        const char* name;
        std::function<void()> gesture;  ///< what the finger does (and what comes before it)
        std::string after;              ///< the panel on top afterwards
        std::function<void()> then;     ///< what happens before the next plain tap on the tower
        std::string afterNextTap;
    } cases[] = {
        {"a plain tap", [&] { Tap(t0); }, "UIIncreasePlane_Platform", [] {}, "UIIncreasePlane_Platform"},
        {"a drag that ends where it began never opens; the next tap is taken",
         [&] {
             // Each step runs its own frame, so the game sees the finger 0.3 units away before it
             // returns. Fed within one frame, the moves could pass for a finger that stayed still.
             Press(t0);
             MoveTo(t0 + Vector2{0.3f, 0.0f});
             MoveTo(t0);
             Release(t0);
             Frames(1);
         },
         "UIMain_Airport", [] {}, "UIIncreasePlane_Platform"},
        {"a panel over the main screen takes the tap", [&] { openOffline(); Tap(t0); }, "UIOffLinePanel",
         [&] { gc->CloseCurrentPanelWithAnimation(); Frames(7); }, "UIIncreasePlane_Platform"},
        {"the map waits 0.1 s after a panel closes",
         [&] {
             // No frame runs between opening and closing. At 60 frames a second the whole Tap
             // takes three frames, 0.05 s, which is inside the wait; the four frames that follow
             // make seven, about 0.117 s, and the next tap is taken.
             openOffline();
             gc->CloseCurrentPanelWithAnimation();
             Tap(t0);  // released on the second frame after the close
         },
         "UIMain_Airport", [] { Frames(4); }, "UIIncreasePlane_Platform"},
        {"a control under the finger takes the tap", [&] { addCover({0, 0}, {0, 0}, true); Tap(t0); }, "UIMain_Airport",
         removeCover, "UIIncreasePlane_Platform"},
        {"a drag that ends on a control does not swallow the next tap",
         [&] {
             // The strip is centred 700 above the middle of the screen, at y = 960 + 700 = 1660,
             // and reaches from 1510 to 1810. The press on the tower happens outside it.
             addCover({0.0f, 700.0f}, {1080.0f, 300.0f}, false);
             Press(t0);
             MoveTo(t0 + Vector2{0.0f, 1.0f});
             // Fed in screen pixels because the target is a canvas control; MoveTo takes world
             // points.
             engine::Input::FeedPointerMove({540.0f, 960.0f + 700.0f});
             Frames(1);
             engine::Input::FeedPointerUp({540.0f, 960.0f + 700.0f});
             Frames(2);
             removeCover();
         },
         "UIMain_Airport", [] {}, "UIIncreasePlane_Platform"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.gesture();
        EXPECT_EQ(Current(), c.after);
        // Only the plane panel is closed here. The row with the offline panel closes it in its own
        // `then`, where the wait after a close is part of the case.
        if (Current() == "UIIncreasePlane_Platform") BackToMap();
        c.then();
        Tap(t0);
        EXPECT_EQ(Current(), c.afterNextTap);
        BackToMap();
    }
}

// The second tower is opened and given one plane before the game starts, so that there is a second
// group whose speed must stay at 1.
TEST_F(TowerTapsTest, ASpeedAreaTapSpeedsUpItsTowersPlanesOnly) {
    (*Record(0).StationInfoList)[1].isUnLock = true;
    (*(*Record(0).StationInfoList)[1].contentPlaneLevel)[0] = 1;
    Begin();
    Run(1.5f);
    // The loops at the end would pass on empty lists, so both towers must have planes first.
    ASSERT_FALSE(Planes("Map0", 0).empty());
    ASSERT_FALSE(Planes("Map0", 1).empty());
    // Inside the speed area, clear of the tower itself.
    Tap(At("Towers/formItem0") + Vector2{0.8f, -0.5f});
    EXPECT_EQ(Current(), "UIMain_Airport");
    for (PlaneItem* p : Planes("Map0", 0)) EXPECT_FLOAT_EQ(p->plusSpeed, GameDataUtils::planePlusSpeed);
    for (PlaneItem* p : Planes("Map0", 1)) EXPECT_FLOAT_EQ(p->plusSpeed, 1.0f);
}

// The new-player guide points at the first tower's speed-area object and asks for taps there: they
// must speed the planes up, not land on the tower and open its plane panel.
TEST_F(TowerTapsTest, ATapWhereTheGuidePointsSpeedsTheFirstTowerUp) {
    Begin();
    Run(1.5f);
    ASSERT_FALSE(Planes("Map0", 0).empty());
    // The object's own position, with no offset to keep clear of the tower: this is the exact
    // point the guide shows.
    const Vector2 guide = At("SpeedArea/Country0");
    Tap(guide);
    EXPECT_EQ(Current(), "UIMain_Airport");
    for (PlaneItem* p : Planes("Map0", 0)) EXPECT_FLOAT_EQ(p->plusSpeed, GameDataUtils::planePlusSpeed);
}

TEST_F(TowerTapsTest, ALockedCitysLockOffersTheCityAndItsTowersOpenNothing) {
    UnlockCities(1);
    Begin();
    // Makes the locked city the current one; the assertion confirms that it is still locked.
    root->OpenCityStation("Map1");
    ASSERT_FALSE(GameDataUtils::_currentGameCityData.UnLock);
    gc->_cameraController->InitCamera(1);  // the camera at rest over the second city
    Frames(10);
    // The camera rests one unit above the city's origin. Elsewhere the points below might fall off
    // the screen or under a control, and the taps would miss.
    ASSERT_NEAR(engine::Camera::main()->transform()->position().y, City("Map1")->transform()->position().y + 1.0f, 0.01f);
    const Vector2 towerBody = At("Towers/formItem1", "Map1") + Vector2{0.0f, -0.5f};
    struct Case {
        const char* name;
        Vector2 where;
        std::string opens;
    } cases[] = {
        {"a locked city's tower", towerBody, "UIMain_Airport"},
        {"the city's lock", At("MapLock/Lock (1)", "Map1"), "UITurnOnCityPanel"},
        {"a tower's lock badge is a lock too", At("TowerTips/Badge1/PlatformLock1", "Map1"), "UITurnOnCityPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tap(c.where);
        EXPECT_EQ(Current(), c.opens);
        BackToMap();
    }
}

// One set of three planes goes through both events. The pointers are collected once, so the checks
// after each event are about the same planes and not about replacements.
TEST_F(TowerTapsTest, TheMonsterAndTheSuperPlaneAnswerTapsAndEveryPlaneFliesItsLineAfterwards) {
    (*(*Record(0).StationInfoList)[0].contentPlaneLevel)[0] = 3;
    Begin();
    Run(3.5f);
    std::vector<PlaneItem*> planes = Planes("Map0", 0);
    ASSERT_EQ(planes.size(), 3u);
    const auto allFlying = [&] {
        for (PlaneItem* p : planes)
            if (!p->isFlying || p->planeFlyState != PlaneFlyState::normal) return false;
        return true;
    };
    ASSERT_TRUE(RunUntil(allFlying, 3.0f));
    // Centres the camera on the target and keeps its depth. The target may move during the frame,
    // so its position is read again for the tap.
    const auto tapOn = [&](engine::Transform* t) {
        engine::Transform* cam = engine::Camera::main()->transform();
        cam->SetPosition({t->position().x, t->position().y, cam->position().z});
        Frames(1);
        Tap({t->position().x, t->position().y});
    };

    // The monster: it flashes and the planes fly at it.
    gc->mLogicScheduler.UnSchedule("LoopMonsterItemAppearTime");
    root->AppearMonsterItem();
    MonsterItem* m = root->monsterItem;
    ASSERT_TRUE(RunUntil([&] { return m->isMove; }, 3.0f));
    tapOn(m->hitPoint);
    EXPECT_EQ(Current(), "UIMain_Airport");
    EXPECT_TRUE(m->hitAnimation->isPlaying()) << "the tap flash";
    // Adds one for each plane that has left its normal state; all three must answer the tap.
    int sent = 0;
    for (PlaneItem* p : planes) sent += p->planeFlyState != PlaneFlyState::normal;
    EXPECT_EQ(sent, 3);
    ASSERT_TRUE(RunUntil([&] { return m->_monsterItemData.currentHp < m->monsterTotalHp; }, 5.0f)) << "missiles hit it";
    EXPECT_TRUE(RunUntil(allFlying, 8.0f)) << "every plane back on a line";

    // The super plane, just off over its tower: the tap is its, not the tower's; it goes, and its
    // panel opens.
    root->superPlanebuffTime = 1;
    root->LoopSuperPlaneBuffAppearTime();
    ASSERT_TRUE(RunUntil([&] { return root->superPlaneItem->isFlying; }, 1.0f));
    tapOn(root->superPlaneItem->transform());
    EXPECT_EQ(Current(), "UISuperPanelPanel");
    EXPECT_FALSE(root->IsSuperPlaneOut());
    BackToMap();
    EXPECT_TRUE(RunUntil(allFlying, 3.0f));
}

}  // namespace
