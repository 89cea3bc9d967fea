// The scripted player's finger on the running game: a button is pressed only when a finger could
// press it (active, interactable and not under another panel), and taps on the map reach what lies
// under them only where no control covers the map.
#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "sim/PlayerHands.h"
#include "sim/SimulationFixture.h"
#include "state/GameDataUtils.h"
#include "ui/framework/WindowSwitch.h"
#include "ui/panels/CenterInfo_Airport.h"
#include "ui/panels/UIDoubleBuffPanel.h"
#include "ui/panels/UIMain_Airport.h"
#include "world/MapRoot.h"
#include "world/PlaneController.h"

namespace {

using simtest::SimulationFixture;

// The fixture starts a new game under the idle player, but no test calls game->Play. Time advances
// through Frames, which lets hands act before each engine frame, so a gesture queued by Tap or
// Drag moves on only while Frames runs.
class PlayerHandsTest : public SimulationFixture {
protected:
    void SetUp() override {
        SimulationFixture::SetUp();
        Begin("idle");
        auto& panels = CommonWorkFlow::UIBase::WindowSwitch::instance->PanelDic();
        // at throws when no panel has that name, and the cast gives null when the panel is of
        // another type, which the assert below turns into a failed setup.
        screen = dynamic_cast<UIMain_Airport*>(panels.at("UIMain_Airport")->t);
        ASSERT_NE(screen, nullptr);
    }
    static std::string Top() { return CommonWorkFlow::UIBase::WindowSwitch::instance->CurPanel()->name; }
    /// Runs frames with the finger's gesture fed before each.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The next call names EngineFixture because this Frames hides the base one;
            // unqualified, it would call itself without end.
            hands.BeforeFrame();
            EngineFixture::Frames(1);
        }
    }
    UIMain_Airport* screen = nullptr;
    PlayerHands hands;
};

TEST_F(PlayerHandsTest, AButtonIsPressedOnlyWhenAFingerCouldPressIt) {
    int clicks = 0;
    // Counts the clicks that really fire, so a refused press is checked by its effect too. The
    // listener refers to a local, so it must not fire after the test ends.
    screen->profitButton->onClick.AddListener([&clicks] { ++clicks; });
    Frames(15);
    ASSERT_FALSE(screen->profitButton->interactable) << "a new game cannot pay the first step yet";
    EXPECT_FALSE(PlayerHands::Press(screen->profitButton));
    EXPECT_FALSE(PlayerHands::CanPress(screen->levelUpButton)) << "hidden until the bar is full";
    GameController::_instance->AddMoney(BigInteger(10000000));
    Frames(15);
    EXPECT_TRUE(PlayerHands::CanPress(screen->profitButton));

    // The button stays interactable under the panel, so the refusals below can come only from the
    // covering.
    GameController::_instance->OpenUIDoubleBuffPanel();
    Frames(30);
    ASSERT_EQ(Top(), "UIDoubleBuffPanel");
    EXPECT_TRUE(screen->profitButton->interactable);
    EXPECT_FALSE(PlayerHands::CanPress(screen->profitButton)) << "the panel covers it";
    EXPECT_FALSE(PlayerHands::Press(screen->profitButton));
    EXPECT_EQ(clicks, 0);
    auto* offer = dynamic_cast<UIDoubleBuffPanel*>(CommonWorkFlow::UIBase::WindowSwitch::instance->CurPanel()->t);
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(PlayerHands::Press(offer->closeButton));
    Frames(30);
    EXPECT_EQ(Top(), "UIMain_Airport");
    EXPECT_TRUE(PlayerHands::Press(screen->profitButton));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PlayerHandsTest, ATapReachesTheMapOnlyBetweenTheBars) {
    const auto middle = PlayerHands::MiddleOf(*screen->profitButton->gameObject());
    ASSERT_TRUE(middle);
    EXPECT_FALSE(PlayerHands::ReachesMap(*middle)) << "the bottom bar covers the map";
    // Screen y grows upwards: the band at the middle column starts above the bottom bar's button
    // and ends below the top edge at 1920.
    const auto band = PlayerHands::MapBand(540.0f);
    ASSERT_TRUE(band);
    EXPECT_GT(band->first, middle->y);
    EXPECT_LT(band->second, 1920.0f);
    EXPECT_TRUE(PlayerHands::ReachesMap({540.0f, (band->first + band->second) / 2}));
    EXPECT_FALSE(PlayerHands::ReachesMap({-5.0f, 900.0f})) << "off the screen";

    // A tap on the first tower opens its plane panel, as a finger's does.
    PlaneController* city = GameController::_instance->_MapRoot->ControllerOf("Map0");
    const auto tower = PlayerHands::ScreenOf(city->GetComponent<CenterInfo_Airport>()->iconSprite[0]->transform()->position());
    ASSERT_TRUE(tower);
    ASSERT_TRUE(PlayerHands::ReachesMap(*tower));
    ASSERT_NE(PlayerHands::PickedAt(*tower), nullptr);
    EXPECT_EQ(PlayerHands::PickedAt(*tower)->name, "formItem0");
    // Tap only queues the gesture, hence Busy before a frame has run; three frames carry it
    // through and open the panel.
    hands.Tap(*tower);
    EXPECT_TRUE(hands.Busy());
    Frames(3);
    EXPECT_FALSE(hands.Busy());
    EXPECT_EQ(Top(), "UIIncreasePlane_Platform");
    EXPECT_EQ(hands.gestures(), 1);
}

TEST_F(PlayerHandsTest, ADragEndsWhenItsAimIsReached) {
    const auto band = PlayerHands::MapBand(540.0f);
    ASSERT_TRUE(band);
    int moved = 0;
    // The aim counts its own calls and first holds on the fifth. A count still at 5 after 20
    // frames shows it is not asked again after the release.
    hands.Drag({540.0f, band->second - 20.0f}, {0.0f, -10.0f}, 50, [&moved] { return ++moved == 5; });
    Frames(20);
    EXPECT_FALSE(hands.Busy()) << "released once the aim held";
    EXPECT_EQ(moved, 5);
}

}  // namespace
