// The reward and boost panels on the running game: what each button pays, with and without a
// video, the waiting-for-video panel, and the offline award from a return to its payment.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/AnalyticsClientB.h"
#include "platform/AnalyticsLog.h"
#include "platform/SDKSupervisorDemo.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/WindowSwitch.h"
#include "ui/panels/UIDoubleBuffPanel.h"
#include "ui/panels/UIIncreasePlane_Platform.h"
#include "ui/panels/UILevelUpAwardPanel.h"
#include "ui/panels/UILoadingAdsPanel.h"
#include "ui/panels/UIMonsterBonusPanel.h"
#include "ui/panels/UIOffLinePanel.h"
#include "ui/panels/UISpeedUpBuffPanel.h"
#include "ui/panels/UISuperPanelPanel.h"
#include "world/WorldFixture.h"

namespace {

using CommonWorkFlow::UIBase::WindowSwitch;

// Each test drives the game through real panel buttons and plays the native advertisement layer
// itself, by passing messages to the bridge. Several tests call TearDown and SetUp in mid-test to
// restart the game, so the bridge pointer and the flag below are renewed at every SetUp.
class RewardPanelsTest : public worldtest::WorldFixture {
protected:
    SDKSupervisorDemo* bridge = nullptr;

    void SetUp() override {
        WorldFixture::SetUp();
        // The SDKSupervisor object has to exist once the base SetUp has run, since the result of
        // Find is used without a check.
        bridge = engine::GameObject::Find("SDKSupervisor")->AddComponent<SDKSupervisorDemo>();
        // The flag is static and outlives the game object. A test that ends with an advertisement
        // still marked as playing would otherwise pass that state on to the next one.
        SDKSupervisorDemo::ADSPlaying = false;
    }
    void TearDown() override {
        SDKSupervisorDemo::ADSPlaying = false;
        WorldFixture::TearDown();
    }
    // Whatever the start itself must see, such as plane levels or the stored leave time, has to be
    // set before this call.
    void Start() {
        StartGame();
        Frames(1);
    }
    // This only reports whether a video is available. An open panel notices it at its next check,
    // so tests run a little over a second of game time before looking at the effect.
    void VideoReady(bool ready = true) { bridge->receivedAdMsg({{"msgType", 0}, {"adType", 2}, {"hasAd", ready ? 1 : 0}}); }
    /// The native layer's answer to a watched video: the reward, then the closing status.
    void VideoWatched() {
        // The reward comes before the closing status. VideoClosedEarly sends the same closing
        // status without it, so this message alone tells a paid video from an unpaid one.
        bridge->receivedAdMsg({{"msgType", 1}, {"adType", 2}, {"reward", 1}});
        bridge->receivedAdMsg({{"msgType", 2}, {"adType", 2}, {"adPlayStatus", 0}});
    }
    static std::string Current() {
        WindowSwitch* ws = WindowSwitch::instance;
        return ws && ws->CurPanel() ? ws->CurPanel()->name : "<none>";
    }
    /// The panels open, the covered ones (bottom first) then the current one.
    static std::vector<std::string> Open() {
        WindowSwitch* ws = WindowSwitch::instance;
        // The stack is copied, so appending the current panel leaves the game's own stack as it
        // is. The window switch is used unchecked here, unlike in Current, so the game must be
        // running.
        std::vector<std::string> open = ws->Stack();
        if (ws->CurPanel()) open.push_back(ws->CurPanel()->name);
        return open;
    }
    /// The native layer's answer to a video closed before its end: the closing status alone.
    void VideoClosedEarly() { bridge->receivedAdMsg({{"msgType", 2}, {"adType", 2}, {"adPlayStatus", 0}}); }
    static BigInteger Money() { return GameDataUtils::_userData.currentMoney; }
    /// Moves the game to a store file of its own, which outlives the restarts within one test, and
    /// makes its last play `awaySeconds` ago.
    std::filesystem::path OwnStoreLastPlayed(const std::string& name, std::int64_t awaySeconds) {
        // The process id keeps test processes running side by side from sharing a file. A leftover
        // file of the same name is removed so that the store begins empty.
        const auto file = std::filesystem::temp_directory_path() / ("airport-" + name + "-" + std::to_string(::getpid()) + ".sqlite3");
        std::filesystem::remove(file);
        // The order counts: the new file name is set before SetUp brings up the next game, and the
        // leave time is written after it but before the caller's Start, which reads it.
        storeFile = file.string();
        TearDown();
        SetUp();
        engine::PlayerPrefs::SetString("GatherImdex", std::to_string(GameController::NowTimeIndex() - awaySeconds));
        return file;
    }
    /// Starts a game whose planes earn nothing by themselves, opens the offline panel for `award` and
    /// presses its video button; the money before.
    BigInteger PressVideoForOfflineAward(const BigInteger& award) {
        // The levels are changed through a reference in the record itself, before the start. With
        // no plane income, any later difference in money comes from the award alone, even after
        // many seconds of play.
        for (int& n : *(*Record(0).StationInfoList)[0].contentPlaneLevel) n = 0;
        Start();
        const BigInteger money0 = Money();
        gc->OpenUIOffLinePanel(award);
        // No video has been reported ready at this point, so the click leads to the waiting panel
        // instead of starting a video.
        Panel<UIOffLinePanel>("UIOffLinePanel")->adsButton->Click();
        return money0;
    }
    /// Back to the fixture's own store; the test's own file goes.
    void DropOwnStore(const std::filesystem::path& file) {
        // The game is taken down before its file is deleted, and a new one is set up because the
        // fixture's final TearDown still needs a game to take down.
        TearDown();
        storeFile.clear();
        SetUp();
        std::filesystem::remove(file);
    }
    static BigInteger Exp() { return GameDataUtils::_userData.currentExp; }
};

// A plain close pays A, 4290, and a watched video pays 3 * A, 12870. The offline award adds the
// same amount of experience, the level-up bonus none. The two level-up closes sit on either side
// of the limit: level 9 shows no full-screen advertisement, level 10 does.
TEST_F(RewardPanelsTest, AwardPanelsPayPlainOnCloseAndThreefoldAfterAVideo) {
    const BigInteger A(4290);
    struct Case {
        const char* name;
        std::function<void(GameController*)> open;
        bool video;
        int level;
        BigInteger money, exp;
        bool fullScreenAd;
    } cases[] = {
        {"offline close", [&](GameController* g) { g->OpenUIOffLinePanel(A); }, false, 3, A, A, false},
        {"offline video", [&](GameController* g) { g->OpenUIOffLinePanel(A); }, true, 3, A * 3, A * 3, false},
        {"level-up close at 9", [&](GameController* g) { g->OpenUILevelUpAwardPanel(A); }, false, 9, A, 0, false},
        {"level-up close at 10", [&](GameController* g) { g->OpenUILevelUpAwardPanel(A); }, false, 10, A, 0, true},
        {"level-up video at 10", [&](GameController* g) { g->OpenUILevelUpAwardPanel(A); }, true, 10, A * 3, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a fresh game, so money, level and the playing flag of one case cannot
        // reach the next.
        TearDown();
        SetUp();
        Start();
        GameDataUtils::_userData.currentUserLevel = c.level;
        const BigInteger money0 = Money(), exp0 = Exp();
        if (c.video) VideoReady();
        c.open(gc);
        // The name is read from whatever panel came up, so one loop serves both kinds of panel
        // through their base class and can check afterwards that this very panel is gone.
        const std::string name = Current();
        auto* panel = Panel<RewardPanelBase>(name);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->awardText->text, GameDataUtils::GroupedMoneyText(A, 5));
        if (c.video) {
            panel->adsButton->Click();
            EXPECT_EQ(Money(), money0) << "nothing before the video's reward";
            VideoWatched();
        } else {
            panel->closeButton->Click();
        }
        EXPECT_EQ(Money() - money0, c.money);
        EXPECT_EQ(Exp() - exp0, c.exp);
        // For the video cases this also shows that the closing status cleared the flag again.
        EXPECT_EQ(SDKSupervisorDemo::ADSPlaying, c.fullScreenAd) << "a full-screen advertisement before the plain bonus";
        EXPECT_NE(Current(), name) << "the panel closed";
        // A late or repeated answer of the native layer pays nothing more.
        panel->closeButton->Click();
        // In the case at level 10 this reward arrives while the full-screen advertisement still
        // counts as playing, and it must not be taken for the panel's own video.
        VideoWatched();
        EXPECT_EQ(Money() - money0, c.money);
    }
}

TEST_F(RewardPanelsTest, VideoButtonsWaitForAVideoAndFollowItsAvailability) {
    Start();
    gc->OpenUIDoubleBuffPanel();
    auto* panel = Panel<UIDoubleBuffPanel>("UIDoubleBuffPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->adsButton->interactable) << "no video: disabled";
    // Invoke runs the click handlers directly, whatever the button's state, so the handler has to
    // check for a video itself and not rely on the disabled button.
    panel->adsButton->onClick.Invoke();  // even a click that gets through does nothing
    EXPECT_EQ(root->doubleMutil, 1);
    EXPECT_EQ(Current(), "UIDoubleBuffPanel");
    VideoReady();
    // A run of 1.1 s is sure to contain one of the checks made every second.
    Run(1.1f);
    EXPECT_TRUE(panel->adsButton->interactable) << "rechecked every second";
    VideoReady(false);
    Run(1.1f);
    EXPECT_FALSE(panel->adsButton->interactable);
}

TEST_F(RewardPanelsTest, BoostPanelsGrantTheirBoostAfterTheVideoOnly) {
    struct Case {
        std::string buff;
        int* mutil;
        int running;
    } cases[] = {{"Double", nullptr, 2}, {"Speed", nullptr, 2}, {"Special", nullptr, 5}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.buff);
        TearDown();
        SetUp();
        Start();
        // The pointer is taken after Start so that it points into the map root of this pass's
        // game, not of the one torn down before it.
        int* mutil = c.buff == "Double" ? &root->doubleMutil : c.buff == "Speed" ? &root->speedMutil : &root->specialMutil;
        VideoReady();
        RewardPanelBase* panel = nullptr;
        if (c.buff == "Double") {
            gc->OpenUIDoubleBuffPanel();
            panel = Panel<RewardPanelBase>("UIDoubleBuffPanel");
        } else {
            gc->OpenUISpeedUpBuffPanel(c.buff);
            auto* speed = Panel<UISpeedUpBuffPanel>("UISpeedUpBuffPanel");
            ASSERT_NE(speed, nullptr);
            // Speed and Special share one panel class. The string passed at opening picks the
            // icon, the title and the boost that is granted.
            EXPECT_EQ(speed->iconImage->sprite, c.buff == "Speed" ? gc->speedUpSprite : gc->specialBuffSprite);
            EXPECT_EQ(speed->titleText->text, GameDataUtils::GetUnitLanguageStr(c.buff == "Speed" ? "Speed up" : "Carnival"));
            panel = speed;
        }
        ASSERT_NE(panel, nullptr);
        panel->adsButton->Click();
        EXPECT_EQ(*mutil, 1) << "not before the reward";
        VideoWatched();
        EXPECT_EQ(*mutil, c.running);
        EXPECT_EQ(Current(), "UIMain_Airport");
    }
    // The Double case ran first and counted one video. The restarts for the two later cases set
    // the count back to 0.
    EXPECT_EQ(GameDataUtils::doubleBuffPlusCount, 0) << "the Double case was torn down";
}

TEST_F(RewardPanelsTest, TheDoubleVideoWaitsOutThePauseAfterADoubleRunShowingTheTimeLeft) {
    Start();
    VideoReady();
    gc->OpenUIDoubleBuffPanel();
    auto* panel = Panel<UIDoubleBuffPanel>("UIDoubleBuffPanel");
    ASSERT_NE(panel, nullptr);
    const std::string offer = GameDataUtils::GetUnitLanguageStr("AdPlusMinutes");
    EXPECT_EQ(panel->adsButtonText->text, offer);
    panel->adsButton->Click();
    VideoWatched();
    // The boost lasts 300 s, so 301.5 s takes the game just past its end and into the pause.
    Run(301.5f);
    ASSERT_EQ(root->doubleMutil, 1) << "the Double ran out";
    VideoReady();
    gc->OpenUIDoubleBuffPanel();
    ASSERT_EQ(Current(), "UIDoubleBuffPanel");
    panel = Panel<UIDoubleBuffPanel>("UIDoubleBuffPanel");
    EXPECT_FALSE(panel->adsButton->interactable) << "a video is ready, but the pause runs";
    EXPECT_EQ(panel->adsButtonText->text, MapRoot::BuffTimeText(GameDataUtils::doubleVideoPause));
    EXPECT_EQ(panel->adsButtonText->text.substr(0, 2), "0:");
    panel->adsButton->onClick.Invoke();  // a click that gets through does nothing
    // No video was started by the refused click, so a reward arriving now belongs to no request
    // and must grant nothing.
    VideoWatched();
    EXPECT_EQ(root->doubleMutil, 1);
    // The extra 1.5 s leaves room for the panel's next check after the pause ends. The video
    // reported ready before the pause still counts, so it is not reported again.
    Run(static_cast<float>(GameDataUtils::kDoubleVideoPause) + 1.5f);
    EXPECT_TRUE(panel->adsButton->interactable) << "offered again once the pause is over";
    EXPECT_EQ(panel->adsButtonText->text, offer);
    panel->adsButton->Click();
    VideoWatched();
    EXPECT_EQ(root->doubleMutil, 2);
}

TEST_F(RewardPanelsTest, DoubleVideosCountFromOneAndPoolAboveFive) {
    // The counts test both sides of the limit: 5 is the last with an event of its own, while 6 and
    // 40 share one.
    const std::pair<int, std::string> cases[] = {
        {1, "x2buff_1Ads"}, {5, "x2buff_5Ads"}, {6, "x2buff_5MoreAds"}, {40, "x2buff_5MoreAds"}};
    for (const auto& [count, key] : cases) EXPECT_EQ(UIDoubleBuffPanel::VideoCountEvent(count), key);

    Start();
    // The second video is accepted while the first Double is still running, because the pause
    // begins only when a Double has run out.
    for (int i = 1; i <= 2; ++i) {
        VideoReady();
        gc->OpenUIDoubleBuffPanel();
        Panel<UIDoubleBuffPanel>("UIDoubleBuffPanel")->adsButton->Click();
        VideoWatched();
        EXPECT_EQ(GameDataUtils::doubleBuffPlusCount, i);
    }
    // No time is run in between. The first grant gives 300 and steps to 299, the second adds 300
    // and steps to 598, so the grants add up instead of replacing each other.
    EXPECT_EQ(GameDataUtils::doubleBuff_All.buffRemainTime, 2 * 300 - 2) << "two grants, each with its first step";
}

TEST_F(RewardPanelsTest, ClosingTheSpeedOfferRestartsItsCountdown) {
    Start();
    // The countdown must go on from the value it had: 7 becomes 6 through the step made on
    // closing. Closing the offer also grants no boost.
    root->speedbuffTime = 7;
    gc->OpenUISpeedUpBuffPanel("Speed");
    Panel<UISpeedUpBuffPanel>("UISpeedUpBuffPanel")->closeButton->Click();
    EXPECT_EQ(root->speedbuffTime, 6) << "the countdown stepped at once";
    EXPECT_EQ(root->speedMutil, 1);
}

TEST_F(RewardPanelsTest, SuperPlaneAndMonsterPayWithTheInvestmentFactorAndFreeTheMap) {
    Start();
    // The factor is a percentage: 150 multiplies an award by 1.5, which the monster check below
    // writes as * 3 / 2.
    GameDataUtils::_userData.resetProfitMutil = 150.0f;
    // No frame runs from here to the end of the test, so plane income cannot disturb the exact
    // sums.
    const BigInteger money0 = Money();

    gc->OpenUISuperPanelPanel("Super");
    EXPECT_TRUE(gc->isOpenPhysicPanel);
    auto* super = Panel<UISuperPanelPanel>("UISuperPanelPanel");
    ASSERT_NE(super, nullptr);
    const BigInteger superAward = GameController::InvestmentFactor(gc->GainOfflineEarn(300));
    // With an award of 0 the payment checks below would pass without proving anything.
    ASSERT_GT(superAward, 0);
    EXPECT_EQ(super->awardCount, superAward);
    super->closeButton->Click();
    EXPECT_EQ(Money(), money0) << "closing without a video pays nothing";
    EXPECT_FALSE(gc->isOpenPhysicPanel);

    VideoReady();
    gc->OpenUISuperPanelPanel("Super");
    // The pointer from the first opening is used again, so the test relies on the panel object
    // being kept when its panel closes and reopens.
    super->adsButton->Click();
    VideoWatched();
    EXPECT_EQ(Money() - money0, superAward);
    EXPECT_FALSE(gc->isOpenPhysicPanel);

    const BigInteger before = Money();
    gc->OpenUIMonsterBonusPanel();
    auto* monster = Panel<UIMonsterBonusPanel>("UIMonsterBonusPanel");
    ASSERT_NE(monster, nullptr);
    const BigInteger plain = gc->GainOfflineEarn(200);
    EXPECT_EQ(monster->awardText->text, GameDataUtils::getUnitOnePointString(plain, 0)) << "shown without the factor";
    gc->OpenUISuperPanelPanel("Super");
    EXPECT_EQ(Current(), "UIMonsterBonusPanel") << "one map panel at a time";
    monster->sureButton->Click();
    // The product is formed before the division, so only the final half is lost: 101 would give
    // 303 / 2 = 151, while halving first would give 150.
    EXPECT_EQ(Money() - before, plain * 3 / 2) << "paid with it";
    EXPECT_FALSE(gc->isOpenPhysicPanel);
}

TEST_F(RewardPanelsTest, TheWaitingPanelPaysWhenAVideoComesInTimeAndClosesEmptyAfterEightSeconds) {
    const BigInteger A(1000);
    for (const bool videoComes : {true, false}) {
        SCOPED_TRACE(videoComes ? "video at the third tick" : "no video");
        TearDown();
        SetUp();
        const BigInteger money0 = PressVideoForOfflineAward(A);
        ASSERT_EQ(Current(), "UILoadingAdsPanel");
        EXPECT_TRUE(gc->isOpenLoadingAdsPanel);
        EXPECT_TRUE(gc->isOpenPhysicPanel);
        auto* loading = Panel<UILoadingAdsPanel>("UILoadingAdsPanel");
        EXPECT_EQ(loading->TimeText->text, "8");
        // This offer of twice the award must be dropped completely. The payment further down is 3
        // * 1000 = 3000, which shows that it did not replace the first award either.
        gc->OpenUIOffLinePanel(A * 2);
        EXPECT_EQ(Current(), "UILoadingAdsPanel") << "no offline panel over the waiting one";
        // The first tick shows 8 at opening, the next 7 after 1 s and the third 6 after 2 s.
        // Stopping at half seconds, here 1.5 s, keeps each check clear of a tick.
        Run(1.5f);
        EXPECT_EQ(loading->TimeText->text, "7");
        if (videoComes) {
            VideoReady();
            Run(1.0f);
            EXPECT_EQ(loading->TimeText->text, "6") << "the third tick shows the video";
            EXPECT_TRUE(SDKSupervisorDemo::ADSPlaying);
            VideoWatched();
            EXPECT_EQ(Money() - money0, A * 3);
            EXPECT_EQ(Current(), "UIMain_Airport") << "both panels closed";
        } else {
            // This reaches 7.5 s after opening, where the text is 1 and the panel still waits. The
            // next second passes the tick at 8 s that closes it.
            Run(6.0f);
            EXPECT_EQ(loading->TimeText->text, "1");
            EXPECT_EQ(Current(), "UILoadingAdsPanel");
            Run(1.0f);
            EXPECT_EQ(loading->TimeText->text, "0") << "8 s after opening it shows 0 and closes";
            EXPECT_EQ(Current(), "UIOffLinePanel") << "back to the offline panel, nothing paid";
            EXPECT_EQ(Money(), money0);
        }
        EXPECT_FALSE(gc->isOpenLoadingAdsPanel);
        EXPECT_FALSE(gc->isOpenPhysicPanel);
    }
}

TEST_F(RewardPanelsTest, AReturnOpensTheOfflinePanelAndAnUnpaidAwardComesBackAtTheNextStart) {
    // One plane of the first city, 1000 s away: the capped estimate of 300 s.
    const auto file = OwnStoreLastPlayed("offline", 1000);
    Start();
    ASSERT_EQ(Current(), "UIOffLinePanel");
    auto* panel = Panel<UIOffLinePanel>("UIOffLinePanel");
    // The absence of 1000 s is paid as 300 s because of the cap, so the expected award is computed
    // for 300.
    const BigInteger award = GameController::OfflineAward(300);
    ASSERT_GT(award, 0);
    EXPECT_EQ(panel->awardCount, award);
    EXPECT_EQ(UIOffLinePanel::PendingAward(), award);

    // Quit with the panel up, come back at once: the same award is offered again.
    db->SaveData();
    // The restart keeps the same store file, so the pending award has to come from what was saved.
    // The clock has hardly moved, which rules out a new absence as the cause.
    TearDown();
    SetUp();
    Start();
    ASSERT_EQ(Current(), "UIOffLinePanel") << "no absence, but an unpaid award";
    panel = Panel<UIOffLinePanel>("UIOffLinePanel");
    EXPECT_EQ(panel->awardCount, award);
    const BigInteger money0 = Money();
    panel->closeButton->Click();
    EXPECT_EQ(Money() - money0, award);
    EXPECT_EQ(UIOffLinePanel::PendingAward(), 0);

    // The second restart checks that the payment and the cleared pending award both reached the
    // store. If only the money had been saved, the award would be offered again.
    db->SaveData();
    TearDown();
    SetUp();
    Start();
    EXPECT_EQ(Current(), "UIMain_Airport") << "paid once";
    EXPECT_EQ(Money(), money0 + award) << "and saved";
    DropOwnStore(file);
}

TEST_F(RewardPanelsTest, NoAbsenceIsCountedForTheTimeAVideoPlays) {
    Start();
    const std::string left = std::to_string(GameController::NowTimeIndex() - 1000);
    engine::PlayerPrefs::SetString("GatherImdex", left);
    // With 1000 s on record, this focus would normally bring up the offline panel. The playing
    // flag must prevent that and also keep the stored leave time from being overwritten.
    SDKSupervisorDemo::ADSPlaying = true;
    gc->OnApplicationFocus(true);
    EXPECT_EQ(Current(), "UIMain_Airport");
    EXPECT_EQ(engine::PlayerPrefs::GetString("GatherImdex"), left) << "the leave time is that of the real departure";
}

TEST_F(RewardPanelsTest, TheWaitingPanelClosesEmptyWhenItsVideoIsClosedEarly) {
    const BigInteger A(1000);
    const BigInteger money0 = PressVideoForOfflineAward(A);
    ASSERT_EQ(Current(), "UILoadingAdsPanel");
    VideoReady();
    Run(1.5f);
    ASSERT_TRUE(SDKSupervisorDemo::ADSPlaying) << "the waiting panel started its video";
    VideoClosedEarly();
    EXPECT_EQ(Current(), "UIOffLinePanel") << "back to the offline panel";
    EXPECT_FALSE(gc->isOpenLoadingAdsPanel);
    EXPECT_FALSE(gc->isOpenPhysicPanel) << "the map takes taps again";
    // Ten seconds is longer than the whole countdown of 8 s, so a countdown still running behind
    // the closed panel would show up here.
    Run(10.0f);
    bridge->receivedAdMsg({{"msgType", 1}, {"adType", 2}, {"reward", 1}});  // a reward reported after all
    EXPECT_EQ(Money(), money0) << "a video closed early pays nothing";
    ASSERT_EQ(Current(), "UIOffLinePanel");
    Panel<UIOffLinePanel>("UIOffLinePanel")->closeButton->Click();
    EXPECT_EQ(Money() - money0, A) << "the offline panel still pays its plain award";
}

TEST_F(RewardPanelsTest, TheSuperPlaneVideoEndingAfterItsPanelClosedPaysNothingAndLeavesTheNextPanelAlone) {
    Start();
    const BigInteger money0 = Money();
    VideoReady();
    gc->OpenUISuperPanelPanel("Super");
    auto* super = Panel<UISuperPanelPanel>("UISuperPanelPanel");
    ASSERT_NE(super, nullptr);
    super->adsButton->Click();
    ASSERT_TRUE(SDKSupervisorDemo::ADSPlaying);
    super->closeButton->Click();
    EXPECT_FALSE(gc->isOpenPhysicPanel);
    // The plane panel now holds the map in place of the super plane panel. The late video must not
    // pay, close this panel or release the map on its behalf.
    gc->OpenUIIncreasePlane_Platform(0);
    ASSERT_EQ(Current(), "UIIncreasePlane_Platform");
    VideoWatched();
    EXPECT_EQ(Money(), money0) << "the panel that offered the award is gone";
    EXPECT_EQ(Current(), "UIIncreasePlane_Platform");
    EXPECT_TRUE(gc->isOpenPhysicPanel) << "the plane panel still holds the map";
    gc->OpenUIMonsterBonusPanel();
    EXPECT_EQ(Current(), "UIIncreasePlane_Platform") << "and no second map panel comes over it";
}

// The game plays on during the level-up video: the rating offer comes up over the level-up panel.
TEST_F(RewardPanelsTest, TheLevelUpVideoPaysAndItsPanelGoesFromUnderTheRatingOffer) {
    const BigInteger B(5170);
    Start();
    GameDataUtils::_userData.currentUserLevel = 12;
    const BigInteger money0 = Money();
    VideoReady();
    gc->OpenUILevelUpAwardPanel(B);
    auto* levelUp = Panel<UILevelUpAwardPanel>("UILevelUpAwardPanel");
    ASSERT_NE(levelUp, nullptr);
    levelUp->sureButton->Click();
    ASSERT_TRUE(SDKSupervisorDemo::ADSPlaying);
    gc->OpenUIEvaluatePanel();
    ASSERT_EQ(Current(), "UIEvaluatePanel");
    VideoWatched();
    Frames(10);
    EXPECT_EQ(Money() - money0, B * 3) << "the video paid three times the bonus";
    // Open lists covered panels too, so this proves that the level-up panel was taken out of the
    // middle of the stack and is not merely hidden by the offer.
    EXPECT_EQ(Open(), (std::vector<std::string>{"UIMain_Airport", "UIEvaluatePanel"})) << "the level-up panel went from under it";
    EXPECT_FALSE(levelUp->gameObject()->activeSelf());
    EXPECT_TRUE(GameDataUtils::isInUIEvaluatePanel) << "the rating offer stays up";
    // The close button of a panel no longer shown pays nothing more.
    levelUp->closeButton->Click();
    EXPECT_EQ(Money() - money0, B * 3);
    EXPECT_EQ(Current(), "UIEvaluatePanel");
}

TEST_F(RewardPanelsTest, TheOfflineAwardOfferedAgainIsOnePanelBroughtForwardAndPaidOnce) {
    const BigInteger A(4290);
    for (int& n : *(*Record(0).StationInfoList)[0].contentPlaneLevel) n = 0;  // no earnings meanwhile
    // The analytics record, to count the panel's appearance events.
    engine::Application::SetPersistentDataPath(TempDir().string());
    // The data path is set first and the analytics are started before the game, so that the
    // panel's first appearance is already recorded.
    AnalyticsClientB::Start();
    AnalyticsClientB::Initialize("game", "secret");
    CommonWorkFlow::SDKManager::SDKSupervisor::isInitSDK = true;
    // The whole log is read anew at each call. Parsing runs without exceptions, so a line that is
    // not valid JSON yields no object and is skipped, and a missing file counts as 0.
    const auto appearances = [] {
        int n = 0;
        std::ifstream in(AnalyticsLog::FilePath());
        for (std::string line; std::getline(in, line);)
            if (auto l = nlohmann::json::parse(line, nullptr, false); l.is_object() && l.value("eventId", "") == "Offline:WinAppear") ++n;
        return n;
    };
    Start();
    const BigInteger money0 = Money();
    gc->OpenUIOffLinePanel(A);
    // The second panel covers the offline one, so the renewed offer meets a panel that is open but
    // not current.
    gc->OpenUIDoubleBuffPanel();
    ASSERT_EQ(Current(), "UIDoubleBuffPanel");
    // Focus lost and regained: the unpaid award is offered again.
    gc->OnApplicationFocus(false);
    gc->OnApplicationFocus(true);
    EXPECT_EQ(Open(), (std::vector<std::string>{"UIMain_Airport", "UIDoubleBuffPanel", "UIOffLinePanel"}))
        << "the offline panel is brought forward, not opened a second time";
    auto* offline = Panel<UIOffLinePanel>("UIOffLinePanel");
    EXPECT_EQ(offline->awardCount, A);
    EXPECT_EQ(appearances(), 1) << "the panel appeared once";
    offline->closeButton->Click();
    EXPECT_EQ(Money() - money0, A);
    EXPECT_EQ(Open(), (std::vector<std::string>{"UIMain_Airport", "UIDoubleBuffPanel"}));
    Panel<UIDoubleBuffPanel>("UIDoubleBuffPanel")->closeButton->Click();
    EXPECT_EQ(Open(), (std::vector<std::string>{"UIMain_Airport"})) << "no copy of the offline panel is left";
    EXPECT_EQ(Money() - money0, A) << "paid once";
}

TEST_F(RewardPanelsTest, FramesRunWhileUnfocusedAreNoAbsence) {
    Start();
    gc->OnApplicationFocus(false);
    Run(142.0f);  // the window has no focus, the game plays on
    gc->OnApplicationFocus(true);
    EXPECT_EQ(Current(), "UIMain_Airport") << "the planes earned that time live";
    EXPECT_EQ(UIOffLinePanel::PendingAward(), 0);

    // Time in which no frame ran (the process stopped, the machine asleep) is an absence.
    gc->OnApplicationFocus(false);
    // The clock moves on without a single frame, unlike Run, which plays the time through. 200 s
    // lies below the cap of 300 s, so the award is for the full time.
    engine::Clock::Current().Advance(200.0);
    gc->OnApplicationFocus(true);
    ASSERT_EQ(Current(), "UIOffLinePanel");
    EXPECT_EQ(UIOffLinePanel::PendingAward(), GameController::OfflineAward(200));
}

TEST_F(RewardPanelsTest, AKilledGameCountsOnlyTheTimeSinceItsLastAutosaveAsAbsence) {
    // Last played 1000 s ago: this start pays that absence once.
    const auto file = OwnStoreLastPlayed("killed", 1000);
    Start();
    ASSERT_EQ(Current(), "UIOffLinePanel");
    // Paying this first absence clears the pending award. Otherwise the next start would open the
    // panel for it, whatever time had passed.
    Panel<UIOffLinePanel>("UIOffLinePanel")->closeButton->Click();
    root->AddBuff("Double");
    Run(65.0f);  // two autosaves, the last at 60 s
    const int64_t killedAt = GameController::NowTimeIndex();
    // Killed: no quit, no save. It starts again 3 s later on the same store.
    TearDown();
    SetUp();
    // The virtual clock takes milliseconds while the time index counts seconds, hence the factor
    // 1000. It is installed before Start so that the start already measures the absence with it: 5
    // s from the autosave at 60 s to the kill at 65 s, plus 3 s, makes 8 s.
    engine::Clock::Install(std::make_unique<engine::VirtualClock>((killedAt + 3) * 1000));
    Start();
    EXPECT_EQ(Current(), "UIMain_Airport") << "8 s since the last autosave is no absence worth paying";
    EXPECT_EQ(UIOffLinePanel::PendingAward(), 0);
    EXPECT_LE(GameDataUtils::timeD_value, 10);
    // The bound is 223: 300 less the 65 s played, at most 10 s of absence and 2 s of margin for
    // single steps. Counting from the old leave time of 1000 s ago would have used up the boost.
    EXPECT_GE(GameDataUtils::doubleBuff_All.buffRemainTime, 300 - 65 - 10 - 2) << "the boost lost only that time";
    DropOwnStore(file);
}

}  // namespace
