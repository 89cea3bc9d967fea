// The desktop native layer behind the real bridge, on the virtual clock: a rewarded video waited
// out or closed early through its close button, availability after loads, the answers arriving on
// a later frame, the parameters file and its override, the addresses it opens.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SendMessage.h"
#include "engine/UrlOpener.h"
#include "support/RecordingUrlOpener.h"
#include "engine/ui/CanvasInput.h"
#include "platform/NativeBridge.h"
#include "platform/SDKSupervisorDemo.h"
#include "platform/native/AdOverlay.h"
#include "platform/native/DesktopNativeHost.h"
#include "platform/native/DesktopNativeLayer.h"
#include "state/DBManager.h"
#include "support/EngineFixture.h"

namespace {

using CommonWorkFlow::SDKManager::SDKSupervisor;

using testsupport::RecordingUrlOpener;

// Runs the supervisor component against the desktop native layer and checks what a player would
// see: overlays, countdowns, rewards and opened addresses. SetUp fixes the screen size and swaps
// the URL opener for a recorder that fills `opened`. StartBridge then builds the supervisor object
// and fills `bridge` and `layer`, which are null before it. Settings such as a parameters file or
// a video length are made before StartBridge. After that, time moves through Run, RunUntil and
// Frames, so each wait in a test is a count of frames.
class DesktopNativeLayerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(1080, 1920);  // the overlay's reference size: one unit, one pixel
        engine::CanvasInput::Reset();
        engine::Application::SetPersistentDataPath(TempDir().string());
        engine::UrlOpener::Install(std::make_unique<RecordingUrlOpener>(&opened));
    }

    /// The bridge as the loading starts it, on the desktop layer.
    void StartBridge() {
        engine::GameObject* obj = engine::GameObject::Create("SDKSupervisor");
        bridge = obj->AddComponent<SDKSupervisorDemo>();
        obj->AddComponent<DBManager>();
        // An ASSERT in a helper leaves just the helper, not the test that called it, so a failure
        // here lets the test go on with `layer` still null.
        ASSERT_TRUE(bridge->InitSDKDemoInLoadingScreen());
        // The cast gives null if the bridge holds some other kind of native object, so the next
        // line also proves that the desktop layer is the one in use.
        layer = std::dynamic_pointer_cast<DesktopNativeLayer>(NativeBridge::aa());
        ASSERT_NE(layer, nullptr);
    }

    // Looks the overlay up afresh on each call and gives null if the object, its host component or
    // the overlay is absent. Tests take null to mean that no advertisement is on screen, so the
    // pointer should not be kept across frames.
    AdOverlay* Overlay() const {
        engine::GameObject* obj = engine::GameObject::Find("DesktopNativeLayer");
        auto* host = obj ? obj->GetComponent<DesktopNativeHost>() : nullptr;
        return host ? host->overlay() : nullptr;
    }

    // Checks the condition before each frame, so one that already holds costs no time, and once
    // more after the last frame, so that frame's effect counts. The limit is 60 frames to a
    // second: 0.3 s allows 18 frames.
    template <class F> static bool RunUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i) Frames(1);
        return done();
    }
    // Half a frame is added before the cut to a whole number, so a product just under a whole
    // count does not lose a frame: 1.4 s gives 84 frames.
    static void Run(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    /// A real press and release at the close button's centre (anchored top right, 300 x 120 at (-190, -110)).
    static void PressClose() {
        // With the screen size from SetUp this is (890, 1810), counted from the bottom left.
        // Another screen size would need another point.
        const engine::Vector2 at{1080.0f - 190.0f, 1920.0f - 110.0f};
        // The press and the release are fed with a frame between them, so the interface handles
        // them as two steps, and the last frame lets the release take effect.
        engine::Input::FeedPointerDown(at);
        Frames(1);
        engine::Input::FeedPointerUp(at);
        Frames(1);
    }

    std::string WriteParams(const std::string& text, const char* name = "params.json") {
        std::string file = (TempDir() / name).string();
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned. A second call with the same name overwrites the file.
        std::ofstream(file) << text;
        return file;
    }

    std::vector<std::string> opened;
    SDKSupervisorDemo* bridge = nullptr;
    std::shared_ptr<DesktopNativeLayer> layer;
};

TEST_F(DesktopNativeLayerTest, ARewardedVideoWaitedOutPaysOnceThenClosesAndLoadsAgain) {
    StartBridge();
    Run(1.4f);
    EXPECT_FALSE(bridge->HasVideoADS()) << "still loading";
    // Together with the 84 frames above, this places the end of the load between 1.4 and 1.7
    // seconds.
    ASSERT_TRUE(RunUntil([&] { return bridge->HasVideoADS(); }, 0.3f));

    int rewards = 0;
    bridge->ShowADS(2, 0, [&] { ++rewards; });
    EXPECT_TRUE(SDKSupervisor::ADSPlaying);
    Frames(1);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_NE(Overlay()->countdownText().find('5'), std::string::npos) << Overlay()->countdownText();
    Run(4.0f);
    ASSERT_NE(Overlay(), nullptr);
    // For a five-second video, 241 frames have passed and about 0.98 s remain. A 1 still on
    // display means that the remainder is rounded up.
    EXPECT_NE(Overlay()->countdownText().find('1'), std::string::npos) << Overlay()->countdownText();
    EXPECT_EQ(rewards, 0);

    ASSERT_TRUE(RunUntil([&] { return rewards > 0; }, 1.2f));
    // The playing flag falls with the reward, while the overlay goes later, so the two have to be
    // waited for separately.
    EXPECT_FALSE(SDKSupervisor::ADSPlaying);
    EXPECT_NE(Overlay(), nullptr) << "the earned reward stays on screen a moment";
    ASSERT_TRUE(RunUntil([&] { return Overlay() == nullptr; }, 1.2f));
    EXPECT_FALSE(bridge->HasVideoADS());
    ASSERT_TRUE(RunUntil([&] { return bridge->HasVideoADS(); }, 1.7f)) << "the next video loads after this one";
    // Long enough for a second payment to show up, had the finished video left one behind.
    Run(10.0f);
    EXPECT_EQ(rewards, 1);
}

TEST_F(DesktopNativeLayerTest, ClosingEarlyThroughTheButtonSendsOnlyTheClosingStatus) {
    StartBridge();
    ASSERT_TRUE(RunUntil([&] { return bridge->HasVideoADS(); }, 2.0f));
    int rewards = 0;
    bridge->ShowADS(2, 0, [&] { ++rewards; });
    Run(2.0f);
    ASSERT_NE(Overlay(), nullptr);
    PressClose();
    // Six frames are allowed for the closing status to reach the supervisor. For a rewarded video
    // that status clears the playing flag without running the callback, which is why `rewards`
    // must stay 0.
    ASSERT_TRUE(RunUntil([&] { return !SDKSupervisor::ADSPlaying; }, 0.1f));
    Frames(1);
    EXPECT_EQ(Overlay(), nullptr);
    Run(10.0f);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(bridge->HasVideoADS());
}

TEST_F(DesktopNativeLayerTest, AnswersArriveOnALaterFrameAndARequestThatCannotPlayEndsAtOnce) {
    StartBridge();
    int calls = 0;
    bridge->ShowADS(2, 0, [&] { ++calls; });  // nothing loaded yet
    EXPECT_TRUE(SDKSupervisor::ADSPlaying) << "never answered inside the call";
    // The refusal is already waiting in the message queue, and the next frame delivers it. Callers
    // can therefore rely on the flag being set when ShowADS returns, even for a request that
    // fails.
    EXPECT_EQ(engine::SendMessageQueue::Pending(), 1u);
    Frames(1);
    EXPECT_FALSE(SDKSupervisor::ADSPlaying);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Overlay(), nullptr);

    // An interstitial waited out: its closing status runs the callback.
    ASSERT_TRUE(RunUntil([&] { return bridge->HasScreenADS(); }, 2.0f));
    bridge->ShowADS(1, 0, [&] { ++calls; });
    Frames(1);
    EXPECT_NE(Overlay(), nullptr);
    // Kind 1 runs its callback on the closing status, whereas kind 2 needs a reward message, so
    // here the count rises without any reward.
    ASSERT_TRUE(RunUntil([&] { return calls == 1; }, 3.2f));
    EXPECT_FALSE(SDKSupervisor::ADSPlaying);

    // Requests the layer cannot read are logged and dropped.
    engine::LogCapture log;
    // An advertisement kind given as text is refused like broken JSON or a missing argument, which
    // makes three drops. The unknown method is logged with a text of its own and is not among
    // them.
    layer->Call("cc", {"{\"adType\":\"2\",\"adPlace\":0}"});
    layer->Call("cc", {"not json"});
    layer->Call("cc", {});
    layer->Call("zz", {});
    EXPECT_EQ(log.Count("advertisement request dropped"), 3);
    EXPECT_TRUE(log.Contains("no method zz"));
    // A dropped request queues no answer.
    EXPECT_EQ(engine::SendMessageQueue::Pending(), 0u);
}

TEST_F(DesktopNativeLayerTest, TheShippedParametersGiveThePrivacyPageAndTheCrossPromotion) {
    StartBridge();
    bridge->CallAndroid();
    bridge->Privacy();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], layer->params()->at("privacyUrl").get<std::string>());
    EXPECT_EQ(opened[1], opened[0]);
    EXPECT_TRUE(bridge->IsShowReview());
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(bridge->GetReviewUrl().rfind("https://", 0), 0u);
    const nlohmann::json record = nlohmann::json::parse(bridge->CallCrossExtension());
    for (const char* key : {"Title", "GameName", "Descript", "ButtonAction"}) EXPECT_FALSE(record.at(key).get<std::string>().empty()) << key;
    // The fallback of -1 tells a missing flag apart from one that is present and 0.
    EXPECT_EQ(SDKSupervisor::configParams->value("isUseGameAnalytics", -1), 0) << "the desktop game records no analytics unless asked";
}

TEST_F(DesktopNativeLayerTest, AParametersFileOverridesTheShippedOne) {
    DesktopNativeLayer::SetParamsFile(WriteParams(
        R"({"adLoadSeconds":0.25,"rewardedSeconds":1,"privacyUrl":"mailto:privacy@example.com","defaultLanguage":"FR",
            "crossPromotion":{"Title":"Play","GameName":"Other","ButtonAction":"https://example.com/o"}})"));
    StartBridge();
    EXPECT_EQ(bridge->GetDefaultLanguage(), "FR");
    // The load of 0.25 s takes 15 frames, and 18 are allowed.
    ASSERT_TRUE(RunUntil([&] { return bridge->HasVideoADS(); }, 0.3f));
    int rewards = 0;
    bridge->ShowADS(2, 0, [&] { ++rewards; });
    ASSERT_TRUE(RunUntil([&] { return rewards == 1; }, 1.2f));
    bridge->CallAndroid();
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:privacy@example.com"});
    // The file gives no "Descript", and the answer still carries it as an empty text. The
    // comparison is on the exact text, so the order of the members counts too.
    EXPECT_EQ(bridge->CallCrossExtension(), R"({"Title":"Play","GameName":"Other","Descript":"","ButtonAction":"https://example.com/o"})");
}

TEST_F(DesktopNativeLayerTest, TheSimulatorsVideoLengthReplacesTheParametersOwn) {
    DesktopNativeLayer::SetParamsFile(WriteParams(R"({"adLoadSeconds":0.25,"rewardedSeconds":1})"));
    DesktopNativeLayer::SetRewardedSeconds(30.0f);
    StartBridge();
    EXPECT_FLOAT_EQ(layer->ads().timing().rewardedSeconds, 30.0f);
    EXPECT_FLOAT_EQ(layer->ads().timing().loadSeconds, 0.25f) << "the rest of the file still holds";
    ASSERT_TRUE(RunUntil([&] { return bridge->HasVideoADS(); }, 0.3f));
    int rewards = 0;
    bridge->ShowADS(2, 0, [&] { ++rewards; });
    // These 1770 frames stay short of the 1800 that thirty seconds take. The wait below adds up to
    // 72 more and so passes the mark.
    Run(29.5f);
    EXPECT_EQ(rewards, 0) << "not paid before the thirty seconds are out";
    ASSERT_TRUE(RunUntil([&] { return rewards == 1; }, 1.2f));

    // Back to the file's own length for the next layer.
    NativeBridge::Install(nullptr);
    SDKSupervisor::ResetStatics();
    // A negative length lifts the override. The old layer and the supervisor's statics are dropped
    // first, so StartBridge begins again with the same parameters file.
    DesktopNativeLayer::SetRewardedSeconds(-1.0f);
    StartBridge();
    EXPECT_FLOAT_EQ(layer->ads().timing().rewardedSeconds, 1.0f);
}

TEST_F(DesktopNativeLayerTest, ABrokenOrMissingParametersFileLeavesTheDefaults) {
    // An endless device and a file nested 300000 deep are refused without reading them whole.
    const std::string deep = WriteParams(R"({"isShowReview":0,"x":)" + std::string(300000, '[') + std::string(300000, ']') + "}", "deep.json");
    // The deep file has its own name because both written files must exist while the loop runs.
    for (const std::string& file : {WriteParams(R"({"isShowReview":0,"privacyUrl":)"), (TempDir() / "missing.json").string(),
                                    std::string("/dev/zero"), deep}) {
        // Each pass drops the previous layer and statics, so that nothing read for one file can
        // answer for the next.
        NativeBridge::Install(nullptr);
        SDKSupervisor::ResetStatics();
        DesktopNativeLayer::SetParamsFile(file);
        engine::LogCapture log;
        StartBridge();
        EXPECT_TRUE(log.Contains("the defaults apply")) << file;
        EXPECT_FALSE(SDKSupervisor::configParams.has_value());
        // Two of the files set "isShowReview" to 0. The review staying on shows that nothing is
        // salvaged from a refused file.
        EXPECT_TRUE(bridge->IsShowReview());
        EXPECT_EQ(bridge->GetDefaultLanguage(), "CN");
        bridge->CallAndroid();
        EXPECT_TRUE(log.Contains("no \"privacyUrl\""));
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(bridge->CallCrossExtension(), R"({"Title":"","GameName":"","Descript":"","ButtonAction":""})");
        ASSERT_TRUE(RunUntil([&] { return bridge->HasVideoADS(); }, 2.0f)) << "videos still work";
        engine::GameObject::Destroy(bridge->gameObject());
        Frames(1);
    }
}

}  // namespace
