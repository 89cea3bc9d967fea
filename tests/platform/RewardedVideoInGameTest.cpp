// Rewarded videos in the real game: the loading scene starts the bridge on the desktop layer, the
// game scene runs, and what a video pays for happens exactly when it was waited out: a boost from
// its panel's Watch Ad button, and the investment reset (whose panel's callback is written out
// here as the panel runs it).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/CanvasInput.h"
#include "platform/AnalyticsLog.h"
#include "platform/SDKSupervisorDemo.h"
#include "platform/native/DesktopNativeLayer.h"
#include "state/GameDataUtils.h"
#include "support/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/panels/RewardPanelBase.h"
#include "ui/panels/UIInvestmentPanel.h"
#include "ui/panels/UIOffLinePanel.h"
#include "world/MapRoot.h"

namespace {

// Each test starts from a game that has loaded and has a video ready. SetUp runs the loading scene
// frame by frame until both the game controller and the bridge exist, then puts a player with
// money and levels in place. Tests move time themselves through Frames and Run, so a video passes
// in counted frames.
class RewardedVideoInGameTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(1080, 1920);
        engine::CanvasInput::Reset();
        engine::Application::SetPersistentDataPath(TempDir().string());
        const std::string params = (TempDir() / "params.json").string();
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before the scene loads. Analytics are switched on here because DesignEvents
        // reads what they log.
        std::ofstream(params) << R"({"isUseGameAnalytics":1,"gameAnalyticsGamekey":"g","gameAnalyticsSecretkey":"s"})";
        DesktopNativeLayer::SetParamsFile(params);
        // The hook has to run before LoadScene, because a value stored later would miss the game's
        // start.
        BeforeLoading();
        ASSERT_TRUE(engine::SceneManager::LoadScene(0));
        // Loading takes a varying number of frames, so the wait ends as soon as the controller
        // exists and gives up after 240 frames, 4 seconds at the 60 frames a second Run counts
        // with. The assertion below turns a timeout into a failure.
        for (int i = 0; i < 240 && !GameController::_instance; ++i) Frames(1);
        ASSERT_NE(GameController::_instance, nullptr);
        ASSERT_NE(SDKSupervisorDemo::_ins, nullptr);
        // The video is reported some frames after the bridge appears. A test that began before
        // that would find the Watch Ad buttons without a video.
        for (int i = 0; i < 120 && !SDKSupervisorDemo::_ins->HasVideoADS(); ++i) Frames(1);
        ASSERT_TRUE(SDKSupervisorDemo::_ins->HasVideoADS());

        // A player well into the game.
        GameDataUtils::_userData.currentMoney = BigInteger::Parse("123456789");
        GameDataUtils::_userData.currentUserLevel = 12;
        GameDataUtils::_userData.timeLifeEarnMoney = BigInteger::Parse("999999999");
        GameDataUtils::isNewRegisterByBirthData = true;
    }

    /// What a test sets in the store before the game loads.
    virtual void BeforeLoading() {}

    /// What the investment panel does when its video pays: the new multiplier, one more reset, the reset.
    void ResetByVideo(int& paid) {
        // The callback runs many frames later and holds a reference to the caller's counter, so
        // that variable must live until the video is over.
        SDKSupervisorDemo::_ins->ShowADS(2, 0, [&paid] {
            ++paid;
            // The multiplier and the count are written before ClearPlayerData, and the tests
            // expect both to survive it. The reset clears level and money, not these two.
            GameDataUtils::_userData.resetProfitMutil = 150.0f;
            GameDataUtils::_userData.resetTimes += 1;
            GameController::_instance->ClearPlayerData();
        });
    }

    std::vector<std::string> DesignEvents() const {
        std::vector<std::string> ids;
        std::ifstream in(AnalyticsLog::FilePath());
        // The log holds one JSON object a line. A missing file gives an empty list, while a line
        // that does not parse throws and fails the test.
        for (std::string line; std::getline(in, line);)
            if (auto j = nlohmann::json::parse(line); j["event"] == "designEvent") ids.push_back(j["eventId"]);
        return ids;
    }
    // Adding 0.5 rounds to the nearest frame instead of cutting off: 4.5 seconds give 270.5, hence
    // 270 frames.
    static void Run(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

TEST_F(RewardedVideoInGameTest, AVideoWaitedOutCompletesTheReset) {
    int paid = 0;
    ResetByVideo(paid);
    // The reward has to fall in a window: nothing may be paid in the first 270 frames, and the
    // loop below allows 180 more, so payment must come between 4.5 and 7.5 seconds after the
    // request.
    Run(4.5f);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(GameDataUtils::_userData.currentUserLevel, 12) << "nothing happens while the video plays";
    for (int i = 0; i < 180 && paid == 0; ++i) Frames(1);
    EXPECT_EQ(paid, 1);
    // The planes go on earning from the reset on: a few frames' worth at most.
    EXPECT_LT(GameDataUtils::_userData.currentMoney, BigInteger::Parse("1000"));
    EXPECT_EQ(GameDataUtils::_userData.currentUserLevel, 1);
    EXPECT_EQ(GameDataUtils::_userData.resetTimes, 1);
    EXPECT_EQ(GameDataUtils::_userData.resetProfitMutil, 150.0f);
    EXPECT_GE(GameDataUtils::_userData.timeLifeEarnMoney, BigInteger::Parse("999999999")) << "lifetime earnings survive";
    // These further 5 seconds would show a second payment, and they give the video time to close
    // before ADSPlaying is checked.
    Run(5.0f);
    EXPECT_EQ(paid, 1);
    const std::vector<std::string> events = DesignEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "1reset_1tower"), events.end());
    EXPECT_FALSE(SDKSupervisorDemo::ADSPlaying);
}

TEST_F(RewardedVideoInGameTest, AVideoClosedEarlyResetsNothing) {
    int paid = 0;
    ResetByVideo(paid);
    Run(1.0f);
    // The point (890, 1810) is measured from the 1080 by 1920 screen set in SetUp, so a change of
    // that size has to keep it on the close button.
    const engine::Vector2 close{1080.0f - 190.0f, 1920.0f - 110.0f};
    engine::Input::FeedPointerDown(close);
    // A frame between press and release lets the interface see the pointer down before it goes up,
    // as a click needs.
    Frames(1);
    engine::Input::FeedPointerUp(close);
    // Eight seconds go past the 7.5 within which a video waited out must pay, so a reward that was
    // merely late would still be noticed.
    Run(8.0f);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(SDKSupervisorDemo::ADSPlaying);
    EXPECT_EQ(GameDataUtils::_userData.currentUserLevel, 12);
    EXPECT_EQ(GameDataUtils::_userData.resetTimes, 0);
    // This is a lower bound and not an equality because the planes keep earning during the wait.
    EXPECT_GE(GameDataUtils::_userData.currentMoney, BigInteger::Parse("123456789"));
}

TEST_F(RewardedVideoInGameTest, TheDoubleBoostPanelsWatchAdButtonPaysAfterTheVideo) {
    GameController* gc = GameController::_instance;
    gc->OpenUIDoubleBuffPanel();
    engine::GameObject* obj = engine::GameObject::Find("UI_Canvas/UI/UIDoubleBuffPanel");
    ASSERT_NE(obj, nullptr);
    auto* panel = obj->GetComponent<RewardPanelBase>();
    ASSERT_NE(panel, nullptr);
    Frames(1);
    ASSERT_TRUE(panel->adsButton->interactable) << "a video is loaded";
    panel->adsButton->Click();
    Run(4.5f);
    EXPECT_EQ(gc->_MapRoot->doubleMutil, 1) << "not while the video plays";
    // The loop stops at the first frame that shows the boost, at most 6.5 seconds after the click.
    // The 2 seconds after it let the video finish closing.
    for (int i = 0; i < 120 && gc->_MapRoot->doubleMutil == 1; ++i) Frames(1);
    EXPECT_EQ(gc->_MapRoot->doubleMutil, 2);
    Run(2.0f);
    EXPECT_FALSE(SDKSupervisorDemo::ADSPlaying);
}

TEST_F(RewardedVideoInGameTest, TheInvestmentPanelsButtonResetsOnceTheDesktopVideoIsWaitedOut) {
    GameController* gc = GameController::_instance;
    GameDataUtils::_userData.timeLifeEarnMoney = BigInteger::Parse("50000000000");  // past the first step
    gc->OpenUIInvestmentPanel();
    engine::GameObject* obj = engine::GameObject::Find("UI_Canvas/UI/UIInvestmentPanel");
    ASSERT_NE(obj, nullptr);
    auto* panel = obj->GetComponent<UIInvestmentPanel>();
    // The panel shows the multiplier as text, and the same 120 must arrive in resetProfitMutil
    // once the video has paid.
    EXPECT_EQ(panel->earnMutilLastText->text, "120%") << "the step after the first one not yet earned";
    ASSERT_TRUE(panel->adsButton->interactable) << "a video is loaded";
    panel->adsButton->Click();
    EXPECT_FALSE(panel->warningObj->activeSelf()) << "a gain of 20 points asks no more";
    Run(4.5f);
    EXPECT_EQ(GameDataUtils::_userData.resetTimes, 0) << "not while the video plays";
    for (int i = 0; i < 180 && GameDataUtils::_userData.resetTimes == 0; ++i) Frames(1);
    EXPECT_EQ(GameDataUtils::_userData.resetTimes, 1);
    EXPECT_EQ(GameDataUtils::_userData.resetProfitMutil, 120.0f);
    EXPECT_EQ(GameDataUtils::_userData.currentUserLevel, 1);
    EXPECT_FALSE(obj->activeSelf()) << "the panel closed with the reset";
    Run(5.0f);
    EXPECT_EQ(GameDataUtils::_userData.resetTimes, 1) << "one video, one reset";
    const std::vector<std::string> events = DesignEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "reset:resetAds:2"), events.end());
}

// A player back after 1000 s away: the offline panel is up when the game starts.
class OfflineVideoInGameTest : public RewardedVideoInGameTest {
protected:
    void BeforeLoading() override {
        // The store keeps the time index as decimal text. It is set back by 1000 before the game
        // loads, since the offline panel is decided at the start.
        engine::PlayerPrefs::SetString("GatherImdex", std::to_string(GameController::NowTimeIndex() - 1000));
    }
};

TEST_F(OfflineVideoInGameTest, TheOfflineAwardIsPaidThreeTimesAfterTheDesktopVideo) {
    engine::GameObject* obj = engine::GameObject::Find("UI_Canvas/UI/UIOffLinePanel");
    ASSERT_NE(obj, nullptr);
    ASSERT_TRUE(obj->activeSelf()) << "offered at the start";
    auto* panel = obj->GetComponent<RewardPanelBase>();
    // The award is copied before the click, so the sums below do not depend on what the panel does
    // with its own value when it closes.
    const BigInteger award = panel->awardCount;
    ASSERT_GT(award, 0);
    const BigInteger money0 = GameDataUtils::_userData.currentMoney;
    panel->adsButton->Click();
    for (int i = 0; i < 600 && obj->activeSelf(); ++i) Frames(1);
    EXPECT_FALSE(obj->activeSelf()) << "closed by the video's reward";
    // Planes earn while the video plays; the award is the bulk of the gain.
    const BigInteger gained = GameDataUtils::_userData.currentMoney - money0;
    // The two bounds single out the factor three: with an award of 100 the gain must be at least
    // 300 and below 350, which leaves up to half an award for the planes and rules out a payment
    // of two or four awards.
    EXPECT_GE(gained, award * 3);
    EXPECT_LT(gained, award * 3 + award / 2);
    EXPECT_EQ(UIOffLinePanel::PendingAward(), 0);
}

}  // namespace
