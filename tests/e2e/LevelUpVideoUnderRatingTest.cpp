// The level-up bonus by video in a real window, while the game plays on: the rating offer comes up
// over the level-up panel during the video; the video pays three times the bonus, the level-up panel
// goes from under the offer, and closing the offer shows the main screen, not the level-up panel again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameController.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "platform/SDKSupervisorDemo.h"
#include "platform/native/DesktopNativeHost.h"
#include "state/GameDataUtils.h"
#include "support/EngineFixture.h"
#include "support/GameWindow.h"
#include "ui/framework/WindowSwitch.h"
#include "ui/panels/UIEvaluatePanel.h"
#include "ui/panels/UILevelUpAwardPanel.h"
#include "ui/panels/UIMain_Airport.h"

namespace {

using CommonWorkFlow::UIBase::WindowSwitch;

class LevelUpVideoUnderRatingTest : public testsupport::EngineFixture {};

/// The panels open, the covered ones (bottom first) then the one on top.
std::vector<std::string> Open() {
    WindowSwitch* ws = WindowSwitch::instance;
    std::vector<std::string> open = ws->Stack();
    if (ws->CurPanel()) open.push_back(ws->CurPanel()->name);
    return open;
}

template <class T>
T* Panel(const std::string& name) {
    engine::GameObject* obj = engine::GameObject::Find("UI_Canvas/UI/" + name);
    return obj ? obj->GetComponent<T>() : nullptr;
}

TEST_F(LevelUpVideoUnderRatingTest, TheVideoPaysAndTheLevelUpPanelGoesFromUnderTheRatingOffer) {
    if (std::string missing = testsupport::GameWindow::MissingTools(); !missing.empty())
        GTEST_SKIP() << missing << "; the window test is skipped";
    engine::Application::SetPersistentDataPath(TempDir().string());
    testsupport::GameWindow w;
    std::string error;
    ASSERT_TRUE(w.Open("Airport Tycoon Level Up", 540, 960, error)) << error;
    ASSERT_TRUE(w.StartGame([] { return SDKSupervisorDemo::VideoReady(); })) << "no game scene with a video loaded";
    GameController* gc = GameController::_instance;
    GameDataUtils::_userData.isNewPlayerGuide = false;

    // A full experience bar: the level-up button shows at the next refresh.
    GameDataUtils::_userData.currentExp = GameDataUtils::_currentLevelUpData.Exp;
    auto* main = Panel<UIMain_Airport>("UIMain_Airport");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(w.FrameUntil([&] { return main->levelUpButton->gameObject()->activeInHierarchy(); }, 120));
    const BigInteger bonus = GameDataUtils::_currentLevelUpData.Bonus;
    ASSERT_TRUE(w.ClickOn(main->levelUpButton));
    ASSERT_TRUE(w.FrameUntil([] { return Open().back() == "UILevelUpAwardPanel"; }, 120)) << "the level-up button opened nothing";
    auto* levelUp = Panel<UILevelUpAwardPanel>("UILevelUpAwardPanel");
    for (int i = 0; i < 60; ++i) w.Frame();  // the panel's opening animation is over
    const BigInteger money0 = GameDataUtils::_userData.currentMoney;
    ASSERT_TRUE(w.ClickOn(levelUp->sureButton));
    ASSERT_TRUE(w.FrameUntil([] { return SDKSupervisorDemo::ADSPlaying; }, 120)) << "the video button started no video";

    // The play clock reaches its fifteen minutes during the video: the rating offer comes up.
    gc->currentTime = 899;
    ASSERT_TRUE(w.FrameUntil([] { return Open().back() == "UIEvaluatePanel"; }, 180)) << "no rating offer";
    ASSERT_TRUE(w.FrameUntil([] { return !SDKSupervisorDemo::ADSPlaying; }, 900)) << "the video did not end";
    // The video's end card stays until the player closes it.
    auto* host = engine::GameObject::Find("DesktopNativeLayer")->GetComponent<DesktopNativeHost>();
    if (host->overlay()) ASSERT_TRUE(w.ClickVideoClose());
    ASSERT_TRUE(w.FrameUntil([&] { return host->overlay() == nullptr; }, 240)) << "the video's end card stayed";
    for (int i = 0; i < 10; ++i) w.Frame();
    EXPECT_GE(GameDataUtils::_userData.currentMoney - money0, bonus * 3) << "the video paid three times the bonus";
    EXPECT_EQ(Open(), (std::vector<std::string>{"UIMain_Airport", "UIEvaluatePanel"})) << "the level-up panel went from under the offer";
    EXPECT_FALSE(levelUp->gameObject()->activeSelf());

    auto* rating = Panel<UIEvaluatePanel>("UIEvaluatePanel");
    ASSERT_TRUE(w.ClickOn(rating->CloseButton));
    EXPECT_TRUE(w.FrameUntil([] { return Open() == std::vector<std::string>{"UIMain_Airport"}; }, 240))
        << "back to the main screen: " << ::testing::PrintToString(Open());
    EXPECT_FALSE(levelUp->gameObject()->activeSelf()) << "the level-up panel does not come back";
}

}  // namespace
