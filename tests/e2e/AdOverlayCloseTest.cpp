// The rewarded-video overlay in a real window under a virtual X server: a real mouse click on its
// close button ends the video without a reward.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SdlWindowDisplay.h"
#include "platform/SDKSupervisorDemo.h"
#include "platform/native/DesktopNativeHost.h"
#include "support/ChildProcess.h"
#include "support/RunCommand.h"
#include "support/EngineFixture.h"

namespace {

using testsupport::OnPath;
using testsupport::Shell;
using testsupport::WindowId;

class AdOverlayCloseTest : public testsupport::EngineFixture {};

TEST_F(AdOverlayCloseTest, ClickingTheCloseButtonInTheWindowEndsTheVideoWithoutReward) {
    for (const char* tool : {"Xvfb", "xdotool"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup-deps installs it); the window test is skipped";
    testsupport::VirtualDisplay xvfb;
    ASSERT_TRUE(xvfb.ok()) << "Xvfb did not start";
    const std::string env = xvfb.env();
    setenv("DISPLAY", xvfb.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    engine::Application::SetPersistentDataPath(TempDir().string());

    engine::SdlWindowDisplay window("Airport Tycoon Overlay", 540, 960);
    ASSERT_TRUE(window.ok());
    engine::Application::SetDisplay(&window);
    // Frames on the real clock, so that the X events of the click arrive between them.
    auto frame = [&] {
        window.PollEvents();
        engine::Application::RunFrame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
    };
    ASSERT_TRUE(engine::SceneManager::LoadScene(0));
    for (int i = 0; i < 600 && !(SDKSupervisorDemo::_ins && SDKSupervisorDemo::_ins->HasVideoADS() && engine::SceneManager::activeSceneIndex() == 1); ++i)
        frame();
    ASSERT_NE(SDKSupervisorDemo::_ins, nullptr);
    ASSERT_TRUE(SDKSupervisorDemo::_ins->HasVideoADS());

    int rewards = 0;
    SDKSupervisorDemo::_ins->ShowADS(2, 0, [&] { ++rewards; });
    for (int i = 0; i < 10; ++i) frame();
    auto* host = engine::GameObject::Find("DesktopNativeLayer")->GetComponent<DesktopNativeHost>();
    ASSERT_NE(host->overlay(), nullptr);

    // The close button sits 190 x 110 reference units in from the top right corner of 1080 x 1920,
    // which the 540 x 960 window shows at half size.
    // The window is found before the click starts, without frames running: on a busy machine the
    // search is slow, and the video would play out meanwhile.
    const std::string wid = WindowId(env, "Airport Tycoon Overlay");
    ASSERT_FALSE(wid.empty()) << "xdotool does not find the window";
    testsupport::ChildProcess click(env + "exec xdotool mousemove --window " + wid + " 445 55 sleep 0.1 click 1");
    for (int i = 0; i < 240 && SDKSupervisorDemo::ADSPlaying; ++i) frame();
    EXPECT_FALSE(SDKSupervisorDemo::ADSPlaying) << "the click did not close the video";
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(host->overlay(), nullptr);
    for (int i = 0; i < 360; ++i) frame();  // past the end the video would have had
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(SDKSupervisorDemo::_ins->HasVideoADS()) << "the next video is loaded";
    engine::Application::SetDisplay(nullptr);
}

}  // namespace
