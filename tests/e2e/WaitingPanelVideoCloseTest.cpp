// The waiting-for-video panel in a real window under a virtual X server: the offline panel's Watch
// Ads pressed before any video is loaded opens it, it starts the video once one is, and a real
// mouse click on the video's close button gives the game back with nothing paid.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "core/GameController.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SdlWindowDisplay.h"
#include "engine/ui/Button.h"
#include "platform/SDKSupervisorDemo.h"
#include "platform/native/DesktopNativeLayer.h"
#include "state/GameDataUtils.h"
#include "support/CanvasClicks.h"
#include "support/ChildProcess.h"
#include "support/EngineFixture.h"
#include "support/RunCommand.h"
#include "ui/framework/WindowSwitch.h"
#include "ui/panels/UIOffLinePanel.h"

namespace {

using testsupport::OnPath;
using testsupport::WindowId;

class WaitingPanelVideoCloseTest : public testsupport::EngineFixture {};

std::string Current() {
    auto* ws = CommonWorkFlow::UIBase::WindowSwitch::instance;
    return ws && ws->CurPanel() ? ws->CurPanel()->name : std::string("<none>");
}

TEST_F(WaitingPanelVideoCloseTest, ClosingItsVideoInTheWindowClosesTheWaitingPanelWithoutReward) {
    for (const char* tool : {"Xvfb", "xdotool"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup-deps installs it); the window test is skipped";
    testsupport::VirtualDisplay xvfb;
    ASSERT_TRUE(xvfb.ok()) << "Xvfb did not start";
    const std::string env = xvfb.env();
    setenv("DISPLAY", xvfb.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    engine::Application::SetPersistentDataPath(TempDir().string());
    // The first video loads a few seconds after the start, so that Watch Ads finds none ready.
    const std::string params = (TempDir() / "params.json").string();
    std::ofstream(params) << R"({"adLoadSeconds": 4})";
    DesktopNativeLayer::SetParamsFile(params);

    constexpr int kWidth = 540, kHeight = 960;
    engine::SdlWindowDisplay window("Airport Tycoon Waiting", kWidth, kHeight);
    ASSERT_TRUE(window.ok());
    engine::Application::SetDisplay(&window);
    // Frames on the real clock, so that the X events of the clicks arrive between them.
    auto frame = [&] {
        window.PollEvents();
        engine::Application::RunFrame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
    };
    auto frameUntil = [&](auto done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) frame();
        return done();
    };
    // Found once, before any click: on a busy machine the search is slow.
    const std::string wid = WindowId(env, "Airport Tycoon Waiting");
    ASSERT_FALSE(wid.empty()) << "xdotool does not find the window";
    // A real click in the window at the middle of a canvas element.
    auto clickOn = [&](engine::Component* element) {
        engine::Vector2 at;
        if (!testsupport::ScreenPointOf(*element->gameObject(), at)) return false;
        testsupport::ChildProcess click(env + "exec xdotool mousemove --window " + wid + " " +
                                        std::to_string(static_cast<int>(at.x)) + " " +
                                        std::to_string(kHeight - static_cast<int>(at.y)) + " sleep 0.1 click 1");
        for (int i = 0; i < 600 && click.Running(); ++i) frame();  // the click arrives between frames
        return true;
    };

    ASSERT_TRUE(engine::SceneManager::LoadScene(0));
    ASSERT_TRUE(frameUntil([] { return engine::SceneManager::activeSceneIndex() == 1 && GameController::_instance; }, 900));
    GameController* gc = GameController::_instance;
    ASSERT_FALSE(SDKSupervisorDemo::VideoReady()) << "a video was loaded already";

    const BigInteger award = BigInteger::Parse("1000000000000000");  // far above what the planes earn meanwhile
    const BigInteger money0 = GameDataUtils::_userData.currentMoney;
    gc->OpenUIOffLinePanel(award);
    auto* offline = engine::GameObject::Find("UI_Canvas/UI/UIOffLinePanel")->GetComponent<UIOffLinePanel>();
    for (int i = 0; i < 60; ++i) frame();  // the panel's opening animation is over
    ASSERT_TRUE(clickOn(offline->adsButton));
    ASSERT_TRUE(frameUntil([] { return Current() == "UILoadingAdsPanel"; }, 240)) << "Watch Ads without a video";
    ASSERT_TRUE(frameUntil([] { return SDKSupervisorDemo::ADSPlaying; }, 600)) << "the waiting panel never started a video";
    for (int i = 0; i < 20; ++i) frame();

    // The video's close button sits 190 x 110 reference units in from the top right corner of
    // 1080 x 1920, which the window shows at half size.
    testsupport::ChildProcess close(env + "exec xdotool mousemove --window " + wid + " 445 55 sleep 0.1 click 1");
    ASSERT_TRUE(frameUntil([] { return !SDKSupervisorDemo::ADSPlaying; }, 240)) << "the click did not close the video";
    EXPECT_TRUE(frameUntil([] { return Current() == "UIOffLinePanel"; }, 60)) << "the waiting panel stayed up";
    EXPECT_FALSE(gc->isOpenLoadingAdsPanel);
    EXPECT_FALSE(gc->isOpenPhysicPanel);
    for (int i = 0; i < 360; ++i) frame();  // past the end the video would have had
    EXPECT_LT(GameDataUtils::_userData.currentMoney - money0, award) << "a video closed early pays nothing";

    // The offline panel still pays its plain award on its close button.
    ASSERT_TRUE(clickOn(offline->closeButton));
    EXPECT_TRUE(frameUntil([] { return Current() == "UIMain_Airport"; }, 240));
    EXPECT_GE(GameDataUtils::_userData.currentMoney - money0, award);
    engine::Application::SetDisplay(nullptr);
}

}  // namespace
