// The new-player guide on the running game (its three steps on the saved guide state, the finger,
// its end) and the two touch filters of guide overlays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/CEventMonitor.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasInput.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Image.h"
#include "ui/guide/CircleGuidanceController.h"
#include "ui/guide/GuidanceEventPenetrate.h"
#include "ui/framework/WindowSwitch.h"
#include "ui/guide/UINewPlayerGuidePanel.h"
#include "world/BonusFixture.h"

namespace {

// Drives the guide panel through the running game by setting the saved money, levels and guide
// step, then reading back the step, the finger's place and the events raised. Start hooks a
// listener and begins the game, the tests push state and step frames, and TearDown unhooks the
// listener. The guide reacts in its frame update, so a frame must pass between a change of money
// and the check of its effect. A second fixture builds a bare canvas and asks which object a touch
// would reach through each mask.
class NewPlayerGuideTest : public worldtest::BonusFixture {
protected:
    // The listener's callback captures this fixture, so it has to go before the fixture does. It
    // is removed by the same owner and number 0 that Start gave it, with no callback needed. The
    // test that restarts the game calls this too; a listener left behind there would count each
    // event twice.
    void TearDown() override {
        CEventMonitor<CEventObj>::RemoveEventListener("GuideFingerPosition", ListenerDel<CEventObj>::Make(this, 0, nullptr));
        BonusFixture::TearDown();
    }
    // The listener is added before the game starts, so an event raised in the very first frame is
    // counted as well.
    void Start() {
        CEventMonitor<CEventObj>::AddEventListener(
            "GuideFingerPosition", ListenerDel<CEventObj>::Make(this, 0, [this](const std::string&, CEventObj* o) {
                ++raised;
                // The event must carry the guide's own finger, because the listener's side is what
                // moves it.
                EXPECT_EQ(o->fingerTransform, Finger());
            }));
        StartGame();
        Frames(1);
    }
    static engine::GameObject* Guide() { return engine::GameObject::Find("UI_Canvas/UI/UINewPlayerGuidePanel"); }
    // Null once the guide has removed itself. FingerHidden and FingerOver use the result
    // unchecked, so they may be called only while the guide is up.
    static engine::Transform* Finger() {
        engine::GameObject* g = Guide();
        return g ? g->transform()->Find("shouzhi") : nullptr;
    }
    // Hidden means parked at exactly (5000, 5000), not deactivated, so the finger can still be
    // found and asked for its position.
    static bool FingerHidden() { return Finger()->position().x == 5000.0f && Finger()->position().y == 5000.0f; }
    /// Whether the finger's tip sits over a point of the map on the screen.
    static ::testing::AssertionResult FingerOver(engine::Vector3 world) {
        // The map and the finger live in different spaces: the world point goes to screen pixels,
        // then into the local space of the finger's parent, where localPosition can be compared
        // with it.
        const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
        engine::Vector2 tip;
        if (!engine::ScreenToLocal(*Finger()->parent()->gameObject(), {screen.x, screen.y}, tip))
            return ::testing::AssertionFailure() << "the point is not on the canvas";
        const engine::Vector3 at = Finger()->localPosition();
        // One canvas unit of slack on each axis absorbs rounding in the two conversions.
        if (std::abs(at.x - tip.x) <= 1.0f && std::abs(at.y - tip.y) <= 1.0f) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the finger is at (" << at.x << ", " << at.y << "), the point at (" << tip.x
                                             << ", " << tip.y << ")";
    }
    static void SetMoney(int64_t m) { GameDataUtils::_userData.currentMoney = BigInteger(m); }
    int raised = 0;
};

TEST_F(NewPlayerGuideTest, TheFingerLeadsFromTheFirstTowerToTheAirlineButtonAndGoesAway) {
    const int64_t enough = UINewPlayerGuidePanel::kGuideMoney;
    Start();
    ASSERT_NE(Guide(), nullptr);
    // One below the mark is the largest sum that must not end step 0; the exact mark, set further
    // down, must end it.
    SetMoney(enough - 1);
    Frames(1);
    EXPECT_EQ(GameDataUtils::_userData.guideIndex, 0);
    ASSERT_FALSE(FingerHidden()) << "on the first tower";
    EXPECT_TRUE(FingerOver(City("Map0")->countryArray[0]->transform()->position()));

    SetMoney(enough);
    Frames(1);
    EXPECT_EQ(GameDataUtils::_userData.guideIndex, 1);
    // The frame before moved the guide to step 1; this one gives that step time to raise its
    // event. The count is only bounded from below, as the event may be raised every frame.
    Frames(1);
    EXPECT_GE(raised, 1) << "the main screen is asked to put the finger on its Airline button";
    SetMoney(enough - 1);
    const int before = raised;
    Frames(2);
    EXPECT_EQ(raised, before) << "below the mark the finger waits, hidden";
    EXPECT_TRUE(FingerHidden());
    // One Airline step bought, which takes the money below the mark: the finger goes, and the step
    // ends once the mark is held again.
    SetMoney(enough - 400000);
    // The level is set directly, so nothing is charged; the money above is lowered by hand to
    // stand for the price.
    GameDataUtils::_currentGameCityData.currentStationLevel = 2;
    Frames(1);
    EXPECT_TRUE(FingerHidden());
    EXPECT_EQ(GameDataUtils::_userData.guideIndex, 1);
    // Both conditions now hold together, level 2 and the full sum, and only then does the step
    // end.
    SetMoney(enough);
    Frames(1);
    EXPECT_EQ(GameDataUtils::_userData.guideIndex, 2);
    EXPECT_TRUE(FingerHidden());
    EXPECT_TRUE(GameDataUtils::_userData.isNewPlayerGuide) << "step 2 waits for the first monster";
}

TEST_F(NewPlayerGuideTest, TheFirstMonstersDepartureEndsTheGuideWhateverItsStep) {
    Start();
    CEventObj monsterOut;
    monsterOut.isShowMonsterGuide = true;
    // The flag in the event decides: set, it reports the monster coming out and must leave the
    // guide alone.
    CEventMonitor<CEventObj>::DisPatchEvent("StopFingerToGuide", &monsterOut);
    Frames(1);
    EXPECT_EQ(GameDataUtils::_userData.guideIndex, 0) << "ignored while the monster is out";
    CEventObj gone;
    CEventMonitor<CEventObj>::DisPatchEvent("StopFingerToGuide", &gone);
    // These two change inside the dispatch itself, with no frame in between; the panel and
    // isNewPlayerGuide follow a frame later.
    EXPECT_FALSE(GameDataUtils::_userData.isFirstMonster);
    EXPECT_EQ(GameDataUtils::_userData.guideIndex, 3);
    Frames(1);
    EXPECT_EQ(Guide(), nullptr) << "removed on the next frame";
    EXPECT_FALSE(GameDataUtils::_userData.isNewPlayerGuide);
}

// The first monster comes out during the first step: the finger leaves the tower for the monster and
// follows it along its walk; however the monster goes, its going ends the guide.
TEST_F(NewPlayerGuideTest, TheFingerFollowsTheFirstMonsterAndItsGoingEndsTheGuide) {
    struct Case {
        const char* how;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*end)(MapRoot& root, MonsterItem& monster);
    };
    const Case cases[] = {
        {"its time runs out", [](MapRoot& r, MonsterItem&) { r.disappearTime = 1; }},  // the next second's count ends it
        {"it is shot down",
         [](MapRoot&, MonsterItem& m) {
             // The hit points are read once, before the first hit lowers them, so a monster that
             // starts with 3 takes exactly 3 hits.
             for (int hp = m._monsterItemData.currentHp; hp > 0; --hp) m.Hit();  // every missile it can take
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The loop variable is a reference into the array, so comparing addresses finds the first
        // case, for which the test framework has already run SetUp.
        if (&c != &cases[0]) {  // a fresh game for each case
            TearDown();
            SetUp();
        }
        Start();
        const engine::Vector3 tower = City("Map0")->countryArray[0]->transform()->position();
        ASSERT_TRUE(FingerOver(tower));
        MonsterItem* monster = BringMonster();
        ASSERT_NE(monster, nullptr);
        Frames(1);
        EXPECT_TRUE(FingerOver(monster->transform()->position())) << "drawn to the monster as it comes out";
        const engine::Vector3 came = monster->transform()->position();
        Run(4.0f);  // out of the portal and walking
        const engine::Vector3 now = monster->transform()->position();
        // Without real movement the next check would prove nothing, since a finger left at the
        // portal would pass it.
        EXPECT_GT(std::hypot(now.x - came.x, now.y - came.y), 0.2f) << "the monster walked";
        EXPECT_TRUE(FingerOver(now)) << "the finger follows it";
        EXPECT_EQ(GameDataUtils::_userData.guideIndex, 0) << "still the first step";
        // Below the mark, money cannot move the guide on, so the jump to step 3 can only come from
        // the monster's going.
        ASSERT_LT(GameDataUtils::_userData.currentMoney, BigInteger(UINewPlayerGuidePanel::kGuideMoney));

        c.end(*root, *monster);
        // The wait is a little over a second because the first case ends on the monster's next
        // one-second count.
        ASSERT_TRUE(RunUntil([] { return GameDataUtils::_userData.guideIndex == 3; }, 1.5f)) << "the step did not end";
        EXPECT_FALSE(GameDataUtils::_userData.isFirstMonster);
        Frames(1);
        EXPECT_EQ(Guide(), nullptr) << "the guide removes itself on the next frame";
        EXPECT_FALSE(GameDataUtils::_userData.isNewPlayerGuide);
        Run(3.0f);  // the exit plays out with no guide left to follow it
    }
}

TEST_F(NewPlayerGuideTest, AFinishedGuideRemovesItselfOnItsFirstFrame) {
    // Set before the start, so the guide finds its last step already saved when it first updates.
    GameDataUtils::_userData.guideIndex = 3;
    Start();
    Frames(1);
    EXPECT_EQ(Guide(), nullptr);
    EXPECT_FALSE(GameDataUtils::_userData.isNewPlayerGuide);
}

// A spotlight mask without callbacks on a panel: a press closes that panel, even when another panel
// came up over it since the mask was armed.
TEST_F(NewPlayerGuideTest, AMaskWithoutCallbacksClosesItsOwnPanelNotTheOneOnTop) {
    using CommonWorkFlow::UIBase::WindowSwitch;
    Start();
    gc->OpenUISettingPanel();
    engine::GameObject* settings = engine::GameObject::Find("UI_Canvas/UI/UISettingPanel");
    ASSERT_NE(settings, nullptr);
    engine::GameObject* maskObj = engine::GameObject::Create("GuideMask", settings->transform(), true);
    maskObj->rectTransform()->anchorMin = {0, 0};
    maskObj->rectTransform()->anchorMax = {1, 1};
    // The image is what makes the mask a target for touches; the filter then decides which of them
    // it keeps.
    maskObj->AddComponent<engine::Image>();
    engine::GameObject* target = engine::GameObject::Create("Target", maskObj->transform(), true);
    target->rectTransform()->sizeDelta = {200, 200};
    auto* spot = maskObj->AddComponent<CircleGuidanceController>();
    spot->InitTargetSize(target->rectTransform());
    std::vector<std::string> closed;
    WindowSwitch* ws = WindowSwitch::instance;
    // The game's own handler is copied into the capture before the new one replaces it, so the
    // call inside reaches the old handler and not itself.
    ws->onPanelClosed = [&closed, game = ws->onPanelClosed](const std::string& name) {
        closed.push_back(name);
        game(name);
    };
    // Opened after the mask was armed, so the current panel is no longer the one the mask belongs
    // to.
    gc->OpenUIStatisticsPanel();
    ASSERT_EQ(ws->CurPanel()->name, "UIStatisticsPanel");
    Run(1.0f);  // past the mask's 0.6 s
    const engine::Vector2 middle{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
    engine::Input::FeedPointerMove(middle);
    engine::Input::FeedPointerDown(middle);
    // Press and release are fed in separate frames so that each is seen on its own.
    Frames(1);
    engine::Input::FeedPointerUp(middle);
    Frames(1);
    EXPECT_FALSE(ws->IsOpen("UISettingPanel")) << "the mask's own panel went";
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_EQ(ws->CurPanel()->name, "UIStatisticsPanel") << "the panel over it stays up";
    EXPECT_EQ(closed, std::vector<std::string>{"UISettingPanel"});
}

// A canvas with a button under a full-screen mask image; the mask carries the filter under test.
class GuideMaskTest : public testsupport::EngineFixture {
protected:
    // Order of creation matters: later siblings lie on top, so the mask covers both the target and
    // the object below. The target has no image yet and so cannot be hit itself.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(540, 960);
        canvasObj = engine::GameObject::Create("Canvas", nullptr, true);
        canvas = canvasObj->AddComponent<engine::Canvas>();
        engine::GameObject* holder = engine::GameObject::Create("Holder", canvasObj->transform(), true);
        Stretch(holder);
        below = engine::GameObject::Create("Below", holder->transform(), true);
        Stretch(below);
        below->AddComponent<engine::Image>();
        target = engine::GameObject::Create("Target", holder->transform(), true);
        target->rectTransform()->sizeDelta = {200, 200};  // the middle of the screen, 100 x 100 pixels
        mask = engine::GameObject::Create("Mask", holder->transform(), true);
        Stretch(mask);
        mask->AddComponent<engine::Image>();
    }
    static void Stretch(engine::GameObject* o) {
        o->rectTransform()->anchorMin = {0, 0};
        o->rectTransform()->anchorMax = {1, 1};
        o->rectTransform()->sizeDelta = {0, 0};
    }
    // Returns the topmost object that accepts a touch at this pixel, after the mask's filter has
    // had its say.
    static engine::GameObject* Hit(float x, float y) { return engine::CanvasInput::RaycastTop({x, y}); }
    engine::GameObject *canvasObj = nullptr, *below = nullptr, *target = nullptr, *mask = nullptr;
    engine::Canvas* canvas = nullptr;
};

TEST_F(GuideMaskTest, TheRectangularHoleLetsTouchesThroughOnlyOverItsTarget) {
    auto* hole = mask->AddComponent<GuidanceEventPenetrate>();
    EXPECT_EQ(Hit(270, 480), mask) << "no target: everything is blocked";
    hole->SetTargetImage(target->AddComponent<engine::Image>());
    // Otherwise the target's own image would catch the touch and hide whether the mask had let it
    // through.
    target->GetComponent<engine::Image>()->raycastTarget = false;
    EXPECT_EQ(Hit(270, 480), below) << "inside the hole";
    // The target spans 430 to 530 pixels in height, so 560 lies 30 pixels beyond its edge.
    EXPECT_EQ(Hit(270, 560), mask) << "outside it";
}

TEST_F(GuideMaskTest, TheSpotlightBlocksEverythingForSixTenthsOfASecondThenOpensOnItsTarget) {
    auto* spot = mask->AddComponent<CircleGuidanceController>();
    bool inside = false, outside = false;
    spot->HasClick([&] { inside = true; });
    spot->NotClick([&] { outside = true; });
    EXPECT_TRUE(spot->IsTouch()) << "idle until armed";
    spot->InitTargetSize(target->rectTransform());
    EXPECT_EQ(spot->canvas, canvas) << "the canvas of its grandparent";
    // The circle encloses the whole square: half the diagonal of 200 by 200 is about 141.4 canvas
    // units.
    EXPECT_NEAR(spot->_radius, std::hypot(200.0f, 200.0f) / 2.0f, 0.01f);
    EXPECT_GT(spot->_currentRadius, 1000.0f) << "starts uncovering the whole screen";
    EXPECT_EQ(Hit(270, 480), mask) << "armed just now: blocked";
    engine::Input::FeedPointerDown({270, 480});
    Frames(1);
    engine::Input::FeedPointerUp({270, 480});
    Frames(1);
    EXPECT_FALSE(inside) << "a press within 0.6 s is ignored";
    Frames(70);
    EXPECT_NEAR(spot->_currentRadius, spot->_radius, 1.0f) << "shrunk onto the target";
    // 80 pixels from the middle are 160 canvas units, just outside the radius of about 141.4.
    EXPECT_EQ(Hit(270, 560), mask);
    engine::Input::FeedPointerMove({270, 560});
    engine::Input::FeedPointerDown({270, 560});
    Frames(1);
    engine::Input::FeedPointerUp({270, 560});
    Frames(1);
    EXPECT_TRUE(outside);
    // A press outside leaves the mask armed; only one on the target returns it to idle.
    EXPECT_FALSE(spot->IsTouch());
    EXPECT_EQ(Hit(270, 480), below) << "the target lets touches through";
    engine::Input::FeedPointerMove({270, 480});
    engine::Input::FeedPointerDown({270, 480});
    Frames(1);
    // No release has been fed yet, so the callback has to fire on the press alone.
    EXPECT_TRUE(inside);
    EXPECT_TRUE(spot->IsTouch()) << "idle again after a press on the target";
}

}  // namespace
