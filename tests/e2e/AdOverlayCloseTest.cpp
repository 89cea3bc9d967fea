// The rewarded-video overlay in a real window under a virtual X server: a real mouse click on its
// close button ends the video without a reward.
#include <gtest/gtest.h>

#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "platform/SDKSupervisorDemo.h"
#include "platform/native/DesktopNativeHost.h"
#include "support/EngineFixture.h"
#include "support/GameWindow.h"

namespace {

class AdOverlayCloseTest : public testsupport::EngineFixture {};

TEST_F(AdOverlayCloseTest, ClickingTheCloseButtonInTheWindowEndsTheVideoWithoutReward) {
    if (std::string missing = testsupport::GameWindow::MissingTools(); !missing.empty())
        GTEST_SKIP() << missing << "; the window test is skipped";
    engine::Application::SetPersistentDataPath(TempDir().string());
    testsupport::GameWindow w;
    std::string error;
    ASSERT_TRUE(w.Open("Airport Tycoon Overlay", 540, 960, error)) << error;
    ASSERT_TRUE(w.StartGame([] { return SDKSupervisorDemo::_ins && SDKSupervisorDemo::_ins->HasVideoADS(); }))
        << "no game scene with a video loaded";

    int rewards = 0;
    SDKSupervisorDemo::_ins->ShowADS(2, 0, [&] { ++rewards; });
    for (int i = 0; i < 10; ++i) w.Frame();
    auto* host = engine::GameObject::Find("DesktopNativeLayer")->GetComponent<DesktopNativeHost>();
    ASSERT_NE(host->overlay(), nullptr);

    ASSERT_TRUE(w.ClickVideoClose());
    EXPECT_TRUE(w.FrameUntil([] { return !SDKSupervisorDemo::ADSPlaying; }, 240)) << "the click did not close the video";
    for (int i = 0; i < 5; ++i) w.Frame();
    EXPECT_EQ(host->overlay(), nullptr);
    for (int i = 0; i < 360; ++i) w.Frame();  // past the end the video would have had
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(SDKSupervisorDemo::_ins->HasVideoADS()) << "the next video is loaded";
}

}  // namespace
