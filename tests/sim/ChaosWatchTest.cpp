// The random player's checks, each shown catching its fault on a small case: a panel held twice by
// the stack, money out of bounds, an award paid with no showing or after its panel closed or more
// than offered, an offline award for time the game ran, and the proof of play stopped by a flag left
// set or by a panel whose close button cannot be pressed.
#include <memory>

#include "core/GameController.h"
#include "engine/ui/Button.h"
#include "sim/ChaosPlayer.h"
#include "sim/ChaosWatch.h"
#include "sim/SimulationFixture.h"
#include "state/GameDataUtils.h"
#include "ui/framework/WindowSwitch.h"
#include "ui/panels/UILevelUpAwardPanel.h"
#include "ui/panels/UISettingPanel.h"
#include "ui/panels/UISuperPanelPanel.h"

namespace {

using CommonWorkFlow::UIBase::WindowSwitch;
using simtest::SimulationFixture;

bool Has(const std::optional<std::string>& text, const std::string& part) { return text && text->find(part) != std::string::npos; }

TEST(ChaosWatchChecks, APanelHeldTwiceByTheStackIsNamed) {
    struct Case {
        std::vector<std::string> stack;
        std::string top;
        std::string twice;  ///< empty: every panel held once
    };
    const Case cases[] = {
        {{}, "UIMain_Airport", ""},
        {{"UIMain_Airport", "UIOffLinePanel"}, "UISettingPanel", ""},
        {{"UIMain_Airport", "UIOffLinePanel", "UISettingPanel"}, "UIOffLinePanel", "UIOffLinePanel"},  // the ghost on top
        {{"UIMain_Airport", "UIOffLinePanel", "UIOffLinePanel"}, "UISettingPanel", "UIOffLinePanel"},
        {{"UIMain_Airport", "UIMain_Airport"}, "", "UIMain_Airport"},
    };
    for (const Case& c : cases) {
        const auto found = ChaosWatch::PanelTwice(c.stack, c.top);
        if (c.twice.empty()) EXPECT_FALSE(found) << *found;
        else EXPECT_TRUE(Has(found, "the panel " + c.twice + " is twice in the stack")) << c.top << ": " << found.value_or("nothing");
    }
}

TEST(ChaosWatchChecks, MoneyOutOfBoundsIsNamed) {
    struct Case {
        long long money, experience, earned;
        std::string problem;  ///< empty: none
    };
    const Case cases[] = {
        {0, 0, 0, ""},
        {500, 20, 500, ""},
        {-1, 0, 10, "money in hand is negative"},
        {5, -3, 10, "experience is negative"},
        {11, 0, 10, "more than was earned since the last reset"},
    };
    for (const Case& c : cases) {
        const auto found = ChaosWatch::MoneyProblem(BigInteger(c.money), BigInteger(c.experience), BigInteger(c.earned));
        if (c.problem.empty()) EXPECT_FALSE(found) << *found;
        else EXPECT_TRUE(Has(found, c.problem)) << c.money << " " << found.value_or("nothing");
    }
}

/// A new game played by nobody, with the checks looking on.
class ChaosWatchTest : public SimulationFixture {
protected:
    void SetUp() override {
        SimulationFixture::SetUp();
        watch = std::make_unique<ChaosWatch>();
        watch->Starting();
        Begin("idle");
        gc = GameController::_instance;
        ASSERT_NE(gc, nullptr);
        watch->Observe();
        ASSERT_FALSE(watch->failure()) << *watch->failure();
    }
    void TearDown() override {
        watch.reset();
        SimulationFixture::TearDown();
    }
    /// Runs frames with the checks after each, as the random player's run does.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            watch->AfterFrame();
        }
    }
    template <class T>
    T* Top() {
        WindowSwitch* ws = WindowSwitch::instance;
        return ws && ws->CurPanel() ? dynamic_cast<T*>(ws->CurPanel()->t) : nullptr;
    }
    /// Pays as the award panels do: the award cleared, then the money added.
    void Pay(RewardPanelBase& panel, const BigInteger& money) {
        panel.awardCount = 0;
        gc->AddMoney(money);
    }

    std::unique_ptr<ChaosWatch> watch;
    GameController* gc = nullptr;
};

TEST_F(ChaosWatchTest, AnAwardPaidWhileItsPanelIsUpPassesAndOnePaidAfterItClosedIsCaught) {
    gc->OpenUISuperPanelPanel("SuperPlane");
    auto* panel = Top<UISuperPanelPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_GT(panel->awardCount, 0);
    watch->Observe();
    const BigInteger award = panel->awardCount;
    Pay(*panel, award);
    ASSERT_TRUE(PlayerHands::Press(panel->closeButton));
    Play(60);
    EXPECT_FALSE(watch->failure()) << *watch->failure();

    // Shown again, closed with its close button, and paid later by a video that was still running.
    gc->OpenUISuperPanelPanel("SuperPlane");
    panel = Top<UISuperPanelPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_GT(panel->awardCount, 0);
    Play(1);
    ASSERT_TRUE(PlayerHands::Press(panel->closeButton));
    Play(60);
    EXPECT_FALSE(watch->failure()) << *watch->failure();
    Pay(*panel, award);
    EXPECT_TRUE(Has(watch->failure(), "the UISuperPanelPanel paid its award of " + award.ToString() + " after it had closed"))
        << watch->failure().value_or("nothing");
}

TEST_F(ChaosWatchTest, AnAwardNoPanelOfferedIsCaughtAndAPaymentOfNothingIsNot) {
    gc->AddMoney(BigInteger(0));  // a late video of a panel that already paid
    Play(1);
    EXPECT_FALSE(watch->failure()) << *watch->failure();
    gc->AddMoney(gc->GainOfflineEarn(200));
    Play(1);
    EXPECT_TRUE(Has(watch->failure(), "was paid that no award panel offered (on top: UIMain_Airport)")) << watch->failure().value_or("nothing");
}

TEST_F(ChaosWatchTest, APressPaysAtMostWhatItsPanelOffered) {
    gc->OpenUILevelUpAwardPanel(BigInteger(100));
    auto* panel = Top<UILevelUpAwardPanel>();
    ASSERT_NE(panel, nullptr);
    // The real close button pays the award once.
    watch->BeforePress();
    ASSERT_TRUE(PlayerHands::Press(panel->closeButton));
    watch->AfterPress("close");
    EXPECT_FALSE(watch->failure()) << *watch->failure();

    Play(60);
    gc->OpenUILevelUpAwardPanel(BigInteger(100));
    panel = Top<UILevelUpAwardPanel>();
    ASSERT_NE(panel, nullptr);
    watch->BeforePress();
    Pay(*panel, BigInteger(100000));
    watch->AfterPress("close");
    EXPECT_TRUE(Has(watch->failure(), "the press of close paid 100000, more than the award panels it paid for offered (100)"))
        << watch->failure().value_or("nothing");
}

TEST_F(ChaosWatchTest, APressThatPaysTwiceIsCaught) {
    gc->OpenUILevelUpAwardPanel(BigInteger(100));
    auto* panel = Top<UILevelUpAwardPanel>();
    ASSERT_NE(panel, nullptr);
    watch->BeforePress();
    Pay(*panel, BigInteger(100));
    Pay(*panel, BigInteger(100));
    watch->AfterPress("close");
    EXPECT_TRUE(Has(watch->failure(), "the press of close paid 200, more than the award panels it paid for offered (100)"))
        << watch->failure().value_or("nothing");
}

TEST_F(ChaosWatchTest, MoneyBeyondItsBoundsIsCaughtAtTheNextLook) {
    GameDataUtils::_userData.currentMoney = GameDataUtils::_userData.timeLifeEarnMoney + BigInteger(1);
    watch->Observe();
    EXPECT_TRUE(Has(watch->failure(), "more than was earned since the last reset")) << watch->failure().value_or("nothing");
}

TEST_F(ChaosWatchTest, AnOfflineAwardPaysOnlyForTimeWithNoFrames) {
    Play(20 * 60);  // past the start, whose loading counts as away
    const BigInteger fiveMinutes = GameController::OfflineAward(300);
    ASSERT_GT(fiveMinutes, 0);
    EXPECT_EQ(ChaosWatch::OfflineAllowance(59.0, BigInteger(7)), BigInteger(7)) << "under a minute pays nothing";
    EXPECT_EQ(ChaosWatch::OfflineAllowance(1000.0, BigInteger(7)), fiveMinutes + BigInteger(7)) << "five minutes at most";

    // The game closed for ten minutes: five minutes' award is due.
    watch->NoFrames(600.0);
    gc->OpenUIOffLinePanel(fiveMinutes);
    Play(1);
    EXPECT_FALSE(watch->failure()) << *watch->failure();
    ASSERT_TRUE(PlayerHands::Press(Top<RewardPanelBase>()->closeButton));
    Play(120);
    EXPECT_FALSE(watch->failure()) << *watch->failure();

    // Offered again with every frame run since: time the game played is paid as absence.
    gc->OpenUIOffLinePanel(fiveMinutes);
    Play(1);
    EXPECT_TRUE(Has(watch->failure(), "it pays for time in which the game ran")) << watch->failure().value_or("nothing");
}

TEST_F(ChaosWatchTest, AKilledGameMayCountItsPlaySinceTheLastSaveAsAwayButNoMore) {
    Play(20 * 60);
    // Killed and started a minute later: up to half a minute of play before the kill counts too.
    watch->NoFrames(60.0, true);
    gc->OpenUIOffLinePanel(GameController::OfflineAward(85));
    Play(1);
    EXPECT_FALSE(watch->failure()) << *watch->failure();
    ASSERT_TRUE(PlayerHands::Press(Top<RewardPanelBase>()->closeButton));
    Play(20 * 60);
    // Killed 3 s and paid as 67 s: the whole session counted as away.
    watch->NoFrames(3.0, true);
    gc->OpenUIOffLinePanel(GameController::OfflineAward(67));
    Play(1);
    EXPECT_TRUE(Has(watch->failure(), "after 3 s in which no frame ran and a kill")) << watch->failure().value_or("nothing");
}

TEST_F(ChaosWatchTest, TheMapMovingUnderAPanelIsCaught) {
    for (const bool mainFlagLeftSet : {false, true}) {
        SCOPED_TRACE(mainFlagLeftSet ? "the main screen's flag set under the panel" : "the game as it is");
        ChaosPlayer chaos;
        double seconds = 0.0;
        chaos.Watch(watch.get(), [&seconds] { return seconds; });
        gc->OpenUISettingPanel();
        Play(120);  // the camera at rest
        seconds = 2.0;
        if (mainFlagLeftSet) GameDataUtils::isInUIMain = true;  // as a close that opened another panel left it
        chaos.DragOverPanel("UISettingPanel");
        // The drag, then the look after it.
        for (int i = 0; i < 60 && !watch->failure(); ++i) {
            chaos.BeforeFrame();
            Play(1);
        }
        if (mainFlagLeftSet)
            EXPECT_TRUE(Has(watch->failure(), "a drag over the UISettingPanel moved the map under it")) << watch->failure().value_or("nothing");
        else
            EXPECT_FALSE(watch->failure()) << *watch->failure();
        ASSERT_TRUE(PlayerHands::Press(Top<UISettingPanel>() ? Top<UISettingPanel>()->closeButton : nullptr) || !Top<UISettingPanel>());
        Play(60);
    }
}

/// The random player's proof of play on a new game, nothing else done.
class ChaosProofTest : public SimulationFixture {
protected:
    void SetUp() override {
        SimulationFixture::SetUp();
        watch = std::make_unique<ChaosWatch>();
        player = std::make_unique<ChaosPlayer>();
        chaos = static_cast<ChaosPlayer*>(player.get());
        game = std::make_unique<SimulatedGame>(*player);
        chaos->Watch(watch.get(), [this] { return game->seconds(); });
        game->SetAfterFrame([this] {
            watch->AfterFrame();
            return !watch->failure();
        });
        watch->Starting();
        chaos->Started();
        ASSERT_TRUE(game->Start());
        gc = GameController::_instance;
        ASSERT_NE(gc, nullptr);
    }
    void TearDown() override {
        game.reset();
        watch.reset();
        SimulationFixture::TearDown();
    }
    /// Proves the game now; plays until the proof is over or a minute has gone by.
    void Prove() {
        chaos->ProveNow();
        game->Play(0.2);
        ASSERT_TRUE(chaos->proving());
        for (int s = 0; s < 60 && chaos->proving() && !watch->failure(); ++s) game->Play(1.0);
    }

    std::unique_ptr<ChaosWatch> watch;
    ChaosPlayer* chaos = nullptr;
    GameController* gc = nullptr;
};

TEST_F(ChaosProofTest, TheNewGameCanBePlayed) {
    gc->OpenUISettingPanel();
    Prove();
    EXPECT_FALSE(watch->failure()) << *watch->failure();
    EXPECT_FALSE(chaos->proving()) << "the proof ends within a minute";
    EXPECT_EQ(chaos->probes(), 1);
    // Back to the main screen, the tower's plane panel opened and closed, the camera dragged.
    std::string log;
    for (const std::string& a : chaos->lastActions()) log += a + "\n";
    EXPECT_NE(log.find("press UISettingPanel/Content/CloseButton"), std::string::npos) << log;
    EXPECT_NE(log.find("press UIIncreasePlane_Platform/BG/CloseButton"), std::string::npos) << log;
    EXPECT_NE(log.find("drag from"), std::string::npos) << log;
}

TEST_F(ChaosProofTest, AMapPanelsFlagLeftSetIsCaughtByTheTowerTap) {
    gc->isOpenPhysicPanel = true;  // as a map panel closed by someone else leaves it
    Prove();
    EXPECT_TRUE(Has(watch->failure(), "a tap on the open tower 1 of Map0 on the main screen opens no plane panel"))
        << watch->failure().value_or("nothing");
    EXPECT_TRUE(Has(watch->failure(), "isOpenPhysicPanel yes"));
}

TEST_F(ChaosProofTest, APanelThatCannotBeClosedIsCaughtAfterThirtySeconds) {
    gc->OpenUISettingPanel();
    WindowSwitch* ws = WindowSwitch::instance;
    auto* settings = ws && ws->CurPanel() ? dynamic_cast<UISettingPanel*>(ws->CurPanel()->t) : nullptr;
    ASSERT_NE(settings, nullptr);
    settings->closeButton->interactable = false;
    Prove();
    EXPECT_TRUE(Has(watch->failure(), "for 30 game seconds the close button of the top panel, pressed again and again, did not lead back"))
        << watch->failure().value_or("nothing");
    EXPECT_TRUE(Has(watch->failure(), "stack UIMain_Airport > UISettingPanel"));
}

}  // namespace
