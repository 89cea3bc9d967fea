// The waiting-for-video panel in a real window under a virtual X server: the offline panel's Watch
// Ads pressed before any video is loaded opens it, it starts the video once one is, and a real
// mouse click on the video's close button gives the game back with nothing paid.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/GameController.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "platform/SDKSupervisorDemo.h"
#include "platform/native/DesktopNativeLayer.h"
#include "state/GameDataUtils.h"
#include "support/EngineFixture.h"
#include "support/GameWindow.h"
#include "ui/framework/WindowSwitch.h"
#include "ui/panels/UIOffLinePanel.h"

namespace {

class WaitingPanelVideoCloseTest : public testsupport::EngineFixture {};

std::string Current() {
    auto* ws = CommonWorkFlow::UIBase::WindowSwitch::instance;
    return ws && ws->CurPanel() ? ws->CurPanel()->name : std::string("<none>");
}

TEST_F(WaitingPanelVideoCloseTest, ClosingItsVideoInTheWindowClosesTheWaitingPanelWithoutReward) {
    if (std::string missing = testsupport::GameWindow::MissingTools(); !missing.empty())
        GTEST_SKIP() << missing << "; the window test is skipped";
    engine::Application::SetPersistentDataPath(TempDir().string());
    // The first video loads a few seconds after the start, so that Watch Ads finds none ready.
    const std::string params = (TempDir() / "params.json").string();
    std::ofstream(params) << R"({"adLoadSeconds": 4})";
    DesktopNativeLayer::SetParamsFile(params);
    testsupport::GameWindow w;
    std::string error;
    ASSERT_TRUE(w.Open("Airport Tycoon Waiting", 540, 960, error)) << error;
    ASSERT_TRUE(w.StartGame());
    GameController* gc = GameController::_instance;
    ASSERT_FALSE(SDKSupervisorDemo::VideoReady()) << "a video was loaded already";

    const BigInteger award = BigInteger::Parse("1000000000000000");  // far above what the planes earn meanwhile
    const BigInteger money0 = GameDataUtils::_userData.currentMoney;
    gc->OpenUIOffLinePanel(award);
    auto* offline = engine::GameObject::Find("UI_Canvas/UI/UIOffLinePanel")->GetComponent<UIOffLinePanel>();
    for (int i = 0; i < 60; ++i) w.Frame();  // the panel's opening animation is over
    ASSERT_TRUE(w.ClickOn(offline->adsButton));
    ASSERT_TRUE(w.FrameUntil([] { return Current() == "UILoadingAdsPanel"; }, 240)) << "Watch Ads without a video";
    ASSERT_TRUE(w.FrameUntil([] { return SDKSupervisorDemo::ADSPlaying; }, 600)) << "the waiting panel never started a video";
    for (int i = 0; i < 20; ++i) w.Frame();

    ASSERT_TRUE(w.ClickVideoClose());
    ASSERT_TRUE(w.FrameUntil([] { return !SDKSupervisorDemo::ADSPlaying; }, 240)) << "the click did not close the video";
    EXPECT_TRUE(w.FrameUntil([] { return Current() == "UIOffLinePanel"; }, 60)) << "the waiting panel stayed up";
    EXPECT_FALSE(gc->isOpenLoadingAdsPanel);
    EXPECT_FALSE(gc->isOpenPhysicPanel);
    for (int i = 0; i < 360; ++i) w.Frame();  // past the end the video would have had
    EXPECT_LT(GameDataUtils::_userData.currentMoney - money0, award) << "a video closed early pays nothing";

    // The offline panel still pays its plain award on its close button.
    ASSERT_TRUE(w.ClickOn(offline->closeButton));
    EXPECT_TRUE(w.FrameUntil([] { return Current() == "UIMain_Airport"; }, 240));
    EXPECT_GE(GameDataUtils::_userData.currentMoney - money0, award);
}

}  // namespace
