// The progress panels on a running game: the tower and city unlocks at their levels (and refused
// below), the investment multipliers from the table, the reset granted only by a rewarded video's
// result, its small-gain warning, what the reset keeps and clears, and every button clicked
// through the canvas.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/CEventMonitor.h"
#include "common/CEventObj.h"
#include "engine/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/AnalyticsClientA.h"
#include "platform/AnalyticsClientB.h"
#include "platform/AnalyticsLog.h"
#include "platform/SDKSupervisorDemo.h"
#include "support/CanvasClicks.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/WindowSwitch.h"
#include "ui/panels/UIEvaluatePanel.h"
#include "ui/panels/UIInvestmentPanel.h"
#include "ui/panels/UIMonsterBonusPanel.h"
#include "ui/panels/UIStationDeblockPanel.h"
#include "ui/panels/UITurnOnCityPanel.h"
#include "world/WorldFixture.h"

namespace {

using CommonWorkFlow::UIBase::WindowSwitch;

// Plays the tower, city and investment panels on a running game and checks what a press changes in
// the player data, the panel stack, the map and the analytics record. A test sets the level or
// lifetime earnings, opens the panel through the game controller, presses a button by its handler
// or by a canvas click, and for a reset feeds in the video's answer as a bridge message. Player
// data, unlock tables, the video flag and the listeners are static and shared with the game, so
// SetUp prepares them and cases sharing one game put their own starting values back.
class ProgressPanelsTest : public worldtest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Canvas input is reset through a static call, so pointer state of an earlier test cannot
        // leak into the clicks of this one.
        engine::CanvasInput::Reset();
        // The bridge carries the advertisement state; the native layer's answers are fed directly.
        engine::GameObject::Find("SDKSupervisor")->AddComponent<SDKSupervisorDemo>();
        // Both analytics clients on, writing the record into this test's folder.
        engine::Application::SetPersistentDataPath(TempDir().string());
        // The clients start after the data path is set, so that their first lines already go to
        // this test's folder. Client B takes two calls, Start and then Initialize.
        AnalyticsClientA::Start("app", "channel");
        AnalyticsClientB::Start();
        AnalyticsClientB::Initialize("game", "secret");
        CommonWorkFlow::SDKManager::SDKSupervisor::isInitSDK = true;
        // A reference into the shared table, so these writes are what the panels read. The five
        // levels all differ, which lets a test tell which row and which tower a panel looked up.
        auto& levels = *GameDataUtils::_mapAbdStationOriginData;
        levels["Map0"].Station2Unlcok_Lv = 8;
        levels["Map0"].Station3Unlcok_Lv = 14;
        levels["Map1"].MapUnlock_Lv = 20;
        levels["Map1"].Station2Unlcok_Lv = 25;
        levels["Map1"].Station3Unlcok_Lv = 30;
        // The owner and the number (0 here, 1 below) tell the two listeners apart; TearDown builds
        // the same pairs again to remove them.
        CEventMonitor<CEventObj>::AddEventListener(
            kTowerEvent, ListenerDel<CEventObj>::Make(this, 0, [this](const std::string&, CEventObj*) { ++towerEvents; }));
        CEventMonitor<CEventObj>::AddEventListener(
            kInvestEvent, ListenerDel<CEventObj>::Make(this, 1, [this](const std::string&, CEventObj*) { ++investEvents; }));
    }
    // The listeners capture this fixture, while the monitor is reached through static calls and
    // outlives it. They are removed before the base class tears the game down, because an event
    // raised later would otherwise count into a destroyed object. The callback can be null here,
    // as nothing is called on removal.
    void TearDown() override {
        CEventMonitor<CEventObj>::RemoveEventListener(kTowerEvent, ListenerDel<CEventObj>::Make(this, 0, nullptr));
        CEventMonitor<CEventObj>::RemoveEventListener(kInvestEvent, ListenerDel<CEventObj>::Make(this, 1, nullptr));
        // Static as well: a video left playing by one test would make the next one believe that
        // its button had asked for one.
        SDKSupervisorDemo::ADSPlaying = false;
        WorldFixture::TearDown();
    }
    static constexpr const char* kTowerEvent = "DeblockStationToAddStation";
    static constexpr const char* kInvestEvent = "PlayInvestAniamtion";

    // Writes the level straight into the player data, past any experience. An open panel is not
    // told and notices the change when its button loop next looks.
    static void Level(int level) { GameDataUtils::_userData.currentUserLevel = level; }
    static std::string Current() {
        WindowSwitch* ws = WindowSwitch::instance;
        return ws && ws->CurPanel() ? ws->CurPanel()->name : std::string("<none>");
    }
    // Counts towers from 0 in whichever city is current at the time of the call: after
    // OpenCityStation("Map1") the same number means a tower of Map1. It returns the live record,
    // so writing through it changes the game, and the number must lie within the list.
    static StationData& Tower(int tower) {
        return (*GameDataUtils::_currentGameCityData.StationInfoList)[static_cast<std::size_t>(tower)];
    }
    // The grey look sits on the image's material, apart from the button's interactable flag, so
    // the tests check both. A button without an image or material counts as not greyed.
    static bool Greyed(engine::Button* b) {
        auto* image = b->GetComponent<engine::Image>();
        return image && image->material && image->material->grey;
    }
    static std::string TextOf(engine::Component* panel, const std::string& path) {
        engine::Transform* t = panel->transform()->Find(path);
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no text at " + path + ">";
    }

    // The native layer's answers.
    static void VideoAvailable(bool available) {
        // Message type 0 carries whether a video is ready. It goes through the bridge component
        // that SetUp adds, so it cannot be sent before SetUp has run.
        SDKSupervisorDemo::_ins->receivedAdMsg({{"msgType", 0}, {"adType", 2}, {"hasAd", available ? 1 : 0}});
    }
    // Message type 1 is the video's result: 1 grants the reward, 0 means that the video ended
    // without one.
    static void Rewarded(int reward = 1) {
        SDKSupervisorDemo::_ins->receivedAdMsg({{"msgType", 1}, {"adType", 2}, {"reward", reward}});
    }

    /// The analytics record's lines since the last ClearAnalytics.
    std::vector<nlohmann::json> Analytics() const {
        // Reads the whole file anew on each call, one JSON object per line. Right after
        // ClearAnalytics the file is not there, the stream fails to open and the list comes back
        // empty; a line that is not valid JSON throws and fails the test.
        std::vector<nlohmann::json> lines;
        std::ifstream in(AnalyticsLog::FilePath());
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // Removing a file that does not exist is no error for std::filesystem, so this may be called
    // before anything was recorded.
    static void ClearAnalytics() { std::filesystem::remove(AnalyticsLog::FilePath()); }
    /// Client A's "levelStart" or "levelFinish" of "Level-<level>".
    bool LevelReported(const std::string& event, int level) const {
        // The order of the conditions matters: reading an absent key of a const JSON object is
        // undefined, so "level" is read only after the event name has matched. Levels count towers
        // across the cities, three to a city.
        for (const auto& l : Analytics())
            if (l["client"] == "A" && l["event"] == event && l["level"] == "Level-" + std::to_string(level)) return true;
        return false;
    }
    /// A design event of client B by its recorded id.
    bool DesignEvent(const std::string& id) const {
        // Here too "eventId" is read only once the line is known to be a design event.
        for (const auto& l : Analytics())
            if (l["event"] == "designEvent" && l["eventId"] == id) return true;
        return false;
    }

    /// A player's click on a canvas element.
    static void Click(engine::Component* element) { ASSERT_TRUE(testsupport::ClickOn(*element->gameObject())); }

    // The panel is fetched by its path in the scene after the controller has opened it; the object
    // has to exist there, since the result of Find is used unchecked. Tests go on reading the
    // returned pointer after the panel has closed.
    UIStationDeblockPanel* OpenTower(int tower) {
        gc->OpenUIStationDeblockPanel(tower);
        return engine::GameObject::Find("UI_Canvas/UI/UIStationDeblockPanel")->GetComponent<UIStationDeblockPanel>();
    }
    UITurnOnCityPanel* OpenCity() {
        gc->OpenUITurnOnCityPanel();
        return engine::GameObject::Find("UI_Canvas/UI/UITurnOnCityPanel")->GetComponent<UITurnOnCityPanel>();
    }
    UIInvestmentPanel* OpenInvest() {
        gc->OpenUIInvestmentPanel();
        return engine::GameObject::Find("UI_Canvas/UI/UIInvestmentPanel")->GetComponent<UIInvestmentPanel>();
    }

    // Counted by the listeners from SetUp. A test that loops over cases in one game sets its
    // counter back to 0 for each case.
    int towerEvents = 0;
    int investEvents = 0;
};

// ---- Tower unlock ----

TEST_F(ProgressPanelsTest, ATowerOpensAtItsLevelWithItsFirstPlaneFreeAndIsRefusedBelow) {
    // Levels just under, exactly at and far above the thresholds 8 and 14 from SetUp, so that an
    // off-by-one comparison shows up in one of the rows.
    struct Case {
        int tower;
        int level;
        const char* buttonText;
        bool opens;
    } cases[] = {
        {1, 7, "Lv.8", false},
        {1, 8, "Lv.8", true},
        {2, 13, "Lv.14", false},
        {2, 30, "Lv.14", true},
    };
    StartGame();
    for (const auto& c : cases) {
        SCOPED_TRACE("tower " + std::to_string(c.tower) + " at level " + std::to_string(c.level));
        // All cases share one running game, so the tower is locked again and its first plane slot
        // emptied before each of them.
        Tower(c.tower).isUnLock = false;
        (*Tower(c.tower).contentPlaneLevel)[0] = 0;
        towerEvents = 0;
        ClearAnalytics();
        Level(c.level);
        // Counted before the press because the game runs on from case to case; the check below
        // looks at the difference and not at a fixed number.
        const std::size_t planesBefore = Planes("Map0", c.tower).size();

        UIStationDeblockPanel* panel = OpenTower(c.tower);
        ASSERT_NE(panel, nullptr);
        // For this panel the cost is a level and not an amount of money.
        EXPECT_EQ(panel->currentCost, c.tower == 1 ? 8 : 14);
        EXPECT_EQ(panel->moneyText->text, c.buttonText);
        // The title counts towers from 1, so tower 1 of the data carries the number 2.
        EXPECT_EQ(panel->titleText->text, GameDataUtils::GetUnitLanguageStr("Tower") + std::to_string(c.tower + 1));
        EXPECT_EQ(panel->towerImage->sprite, gc->towerSpriteArray[static_cast<std::size_t>(c.tower)]);
        EXPECT_EQ(panel->moneyButton->interactable, c.opens);
        EXPECT_EQ(Greyed(panel->moneyButton), !c.opens);

        // Calling the handler directly goes past the disabled button, so the refusal checked here
        // must come from the handler itself.
        panel->OnMoneyButtonClick();
        EXPECT_EQ(Tower(c.tower).isUnLock, c.opens);
        EXPECT_EQ((*Tower(c.tower).contentPlaneLevel)[0], c.opens ? 1 : 0);
        EXPECT_EQ(Planes("Map0", c.tower).size(), planesBefore + (c.opens ? 1 : 0));
        EXPECT_EQ(towerEvents, c.opens ? 1 : 0);
        // In the first city opening tower 1 finishes "Level-1" and starts "Level-2": the finished
        // number is how many towers came before the new one.
        EXPECT_EQ(LevelReported("levelFinish", c.tower), c.opens);
        EXPECT_EQ(LevelReported("levelStart", c.tower + 1), c.opens);
        if (c.opens) {
            EXPECT_NE(Current(), "UIStationDeblockPanel");
            EXPECT_FALSE(gc->isOpenPhysicPanel) << "the map takes taps again";
        } else {
            EXPECT_EQ(Current(), "UIStationDeblockPanel") << "a refused unlock leaves the panel up";
            EXPECT_TRUE(gc->isOpenPhysicPanel);
            // A successful unlock closes the panel by itself. After a refusal it has to be closed
            // here, or it would still be up when the next case starts.
            panel->OnCloseButtonClick();
            EXPECT_FALSE(gc->isOpenPhysicPanel);
        }
    }
}

TEST_F(ProgressPanelsTest, TheUnlockButtonWakesUpWithinASecondOfReachingTheLevel) {
    StartGame();
    Level(7);
    UIStationDeblockPanel* panel = OpenTower(1);
    EXPECT_FALSE(panel->moneyButton->interactable);
    // Nothing tells the open panel about the new level; its button loop has to find out, and 1.1 s
    // is just past its one-second beat.
    Level(8);
    Run(1.1f);
    EXPECT_TRUE(panel->moneyButton->interactable);
    EXPECT_FALSE(Greyed(panel->moneyButton));
    panel->OnCloseButtonClick();
    // Back under the threshold after closing: a loop still running would disable the button within
    // the 1.5 s that follow, so a button that stays enabled proves the loop has stopped.
    Level(7);
    Run(1.5f);
    EXPECT_TRUE(panel->moneyButton->interactable) << "a closed panel runs no button loop";
}

TEST_F(ProgressPanelsTest, TheThirdTowerOfTheSecondCityReportsItsTowerNumbers) {
    UnlockCities(2);
    StartGame();
    root->OpenCityStation("Map1");
    ASSERT_EQ(GameDataUtils::_currentGameCityData.currentCityIndex, 1);
    GameDataUtils::isNewRegisterByBirthData = true;
    // Both the resets and the tower go into the event id expected below: 2 resets and tower 3 x 1
    // + 2 + 1 = 6 give "2reset_6tower".
    GameDataUtils::_userData.resetTimes = 2;
    Level(30);
    UIStationDeblockPanel* panel = OpenTower(2);
    // The level of Map1's third tower. A panel that read the first city's row would show 14.
    EXPECT_EQ(panel->currentCost, 30);
    EXPECT_EQ(panel->towerImage->sprite, gc->towerSpriteArray[5]) << "picture 3 x city + tower";
    panel->OnMoneyButtonClick();
    // The count runs on across cities: 3 towers of the first city and 2 of this one come before,
    // so 5 is finished and 6 starts.
    EXPECT_TRUE(LevelReported("levelFinish", 5));
    EXPECT_TRUE(LevelReported("levelStart", 6));
    EXPECT_TRUE(DesignEvent("2reset_6tower"));
    EXPECT_EQ(towerEvents, 1);
    EXPECT_TRUE(Tower(2).isUnLock);
    // The new tower has exactly its one free plane on the map.
    EXPECT_EQ(Planes("Map1", 2).size(), 1u);
}

// ---- City unlock ----

TEST_F(ProgressPanelsTest, ALockedCityOpensAtItsLevelAndIsRefusedBelow) {
    struct Case {
        int level;
        bool opens;
    } cases[] = {{1, false}, {19, false}, {20, true}};  // in this order: the last one opens the city
    StartGame();
    root->OpenCityStation("Map1");  // the camera has moved on to the locked city
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // The cases need a city that is still locked; if one of the refused levels had opened it,
        // the remaining checks would mean nothing.
        ASSERT_FALSE(GameDataUtils::_currentGameCityData.UnLock);
        ClearAnalytics();
        Level(c.level);
        UITurnOnCityPanel* panel = OpenCity();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->costText->text, GameDataUtils::GetUnitLanguageStr("LEVEL") + " 20");
        EXPECT_EQ(panel->titleText->text, GameDataUtils::GetUnitLanguageStr("Map Unlcok"));
        EXPECT_EQ(panel->costButton->interactable, c.opens);
        EXPECT_EQ(Greyed(panel->costButton), !c.opens);

        panel->OnCostButtonClick();
        EXPECT_EQ(GameDataUtils::_currentGameCityData.UnLock, c.opens);
        EXPECT_EQ(Record(1).UnLock, c.opens) << "the city list holds the unlock too";
        // The camera is already over Map1 in every case, yet this record moves there only with the
        // unlock.
        EXPECT_EQ(root->lastGameCityData.currentCity, c.opens ? "Map1" : "Map0") << "events now appear in the new city";
        // Opening the second city closes the count of the first city's three towers, and its own
        // first tower is number 4.
        EXPECT_EQ(LevelReported("levelFinish", 3), c.opens);
        EXPECT_EQ(LevelReported("levelStart", 4), c.opens);
        EXPECT_EQ(Current() == "UITurnOnCityPanel", !c.opens);
        EXPECT_EQ(gc->isOpenPhysicPanel, !c.opens);
        // As with the towers, the panel goes away by itself on success and must be closed by hand
        // after a refusal.
        if (!c.opens) panel->OnCloseButtonClick();
    }
}

// ---- Investment ----

TEST_F(ProgressPanelsTest, TheMultiplierOfferedIsTheOneAfterTheFirstStepNotYetEarned) {
    // The rule is to find the first step whose threshold is still above the lifetime earnings and
    // to offer the multiplier of the step after it. With 4999 that first step is 5000, so the
    // offer is the 150% of the 20000 row. Where no such following step exists, the current
    // multiplier is offered again.
    struct Case {
        const char* lifetime;
        float current;
        const char* previousText;
        const char* lastText;
    } cases[] = {
        {"0", 100.0f, "100%", "120%"},      // below the first step: the second step's power
        {"1000", 100.0f, "100%", "150%"},   // a step reached exactly counts as earned
        {"4999", 112.5f, "112.5%", "150%"},
        {"5000", 112.5f, "112.5%", "112.5%"},  // the last step not earned has no step after it
        {"999999", 150.0f, "150%", "150%"},    // every step earned
    };
    *GameDataUtils::_investTimeLifeEarnDataList = {{BigInteger::Parse("1000"), 100.0f},
                                                    {BigInteger::Parse("5000"), 120.0f},
                                                    {BigInteger::Parse("20000"), 150.0f}};
    StartGame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lifetime);
        GameDataUtils::_userData.timeLifeEarnMoney = BigInteger::Parse(c.lifetime);
        // 112.5 is in none of the table's rows, so seeing it as the offer can only mean that the
        // current multiplier was kept.
        GameDataUtils::_userData.resetProfitMutil = c.current;
        UIInvestmentPanel* panel = OpenInvest();
        EXPECT_EQ(panel->earnMutilPreviousText->text, c.previousText);
        EXPECT_EQ(panel->earnMutilLastText->text, c.lastText);
        EXPECT_EQ(panel->earnMoneyText->text,
                  GameDataUtils::GroupedMoneyText(GameDataUtils::_userData.timeLifeEarnMoney, 3));
        panel->OnCloseButtonClick();
    }
}

// The shipped steps as the player meets them: each multiplier is offered from the threshold two rows
// above its own, so a row's threshold is not where its multiplier starts (the design notes count on this).
TEST_F(ProgressPanelsTest, TheShippedStepsOfferTheirMultipliersFromTenBillionUp) {
    const struct {
        const char* lifetime;
        const char* offered;
    } cases[] = {
        {"9999999999", "100%"},     // just under 10^10: no gain
        {"10000000000", "120%"},    // 10^10, when the invest button first shows
        {"999999999999", "150%"},   // just under 10^12, about when the second city opens
        {"1000000000000", "200%"},  // 10^12
        {"10000000000000000", "500%"},  // 10^16, about when the third city opens
    };
    // Unlike its neighbours this test leaves the step table as the fixture loaded it, because the
    // shipped values themselves are under test.
    StartGame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lifetime);
        GameDataUtils::_userData.timeLifeEarnMoney = BigInteger::Parse(c.lifetime);
        // Held at 100 for every case, so "100%" in the first one means no gain and the larger
        // figures must come from the table.
        GameDataUtils::_userData.resetProfitMutil = 100.0f;
        UIInvestmentPanel* panel = OpenInvest();
        EXPECT_EQ(panel->earnMutilLastText->text, c.offered);
        panel->OnCloseButtonClick();
    }
}

TEST_F(ProgressPanelsTest, TheResetIsGrantedOnlyByTheVideosRewardResult) {
    // The answer is a plain function pointer, so the lambdas below capture nothing; they get the
    // fixture and the panel as arguments and act after the button has been pressed.
    struct Case {
        const char* what;
        bool videoReady;
        void (*answer)(ProgressPanelsTest&, UIInvestmentPanel*);
        bool resets;
    } cases[] = {
        {"no video ready: the button is ignored", false, [](ProgressPanelsTest&, UIInvestmentPanel*) { Rewarded(); }, false},
        {"the video is asked for but nothing answers", true, [](ProgressPanelsTest&, UIInvestmentPanel*) {}, false},
        {"the video ends without a reward", true, [](ProgressPanelsTest&, UIInvestmentPanel*) { Rewarded(0); }, false},
        {"the video's play status is no reward",
         true,
         [](ProgressPanelsTest&, UIInvestmentPanel*) {
             // Message type 2 reports on the playing of the video. It must not be taken for the
             // result, which is type 1.
             SDKSupervisorDemo::_ins->receivedAdMsg({{"msgType", 2}, {"adType", 2}, {"adPlayStatus", 0}});
         },
         false},
        {"the panel was closed before the reward came", true,
         [](ProgressPanelsTest&, UIInvestmentPanel* p) {
             // Closing drops the pending request, so the reward that follows finds nobody waiting
             // and must change nothing.
             p->OnCloseButtonClick();
             Rewarded();
         },
         false},
        {"the reward result", true, [](ProgressPanelsTest&, UIInvestmentPanel*) { Rewarded(); }, true},
        {"the reward reported twice pays one reset", true,
         [](ProgressPanelsTest&, UIInvestmentPanel*) {
             // The first result uses up the request; the second must find none, or resetTimes
             // would come out as 2.
             Rewarded();
             Rewarded();
         },
         true},
    };
    *GameDataUtils::_investTimeLifeEarnDataList = {{BigInteger::Parse("1000"), 100.0f},
                                                    {BigInteger::Parse("5000"), 180.0f}};
    StartGame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& user = GameDataUtils::_userData;
        // 500 lies under the first threshold, so the offer is the second step's 180%. An earlier
        // case may have reset the game, which is why every starting value is written again here.
        user.timeLifeEarnMoney = BigInteger::Parse("500");
        user.resetProfitMutil = 100.0f;
        user.resetTimes = 0;
        Level(9);
        investEvents = 0;
        ClearAnalytics();
        // Sent before the panel opens, because the button's state is checked right after opening.
        VideoAvailable(c.videoReady);
        UIInvestmentPanel* panel = OpenInvest();
        EXPECT_EQ(panel->adsButton->interactable, c.videoReady);
        EXPECT_EQ(Greyed(panel->adsButton), !c.videoReady);

        EXPECT_TRUE(DesignEvent("reset:winAppear"));
        panel->OnAdsButtonClick();
        // The handler is called directly even with the button disabled, so in the first case it
        // must turn the press down itself.
        EXPECT_EQ(SDKSupervisorDemo::ADSPlaying, c.videoReady) << "a video is asked for only when one is ready";
        EXPECT_EQ(DesignEvent("reset:resetBtnClick"), c.videoReady);
        EXPECT_FALSE(panel->warningObj->activeSelf()) << "a gain of 80 points needs no warning";
        c.answer(*this, panel);

        EXPECT_EQ(user.resetTimes, c.resets ? 1 : 0);
        EXPECT_FLOAT_EQ(user.resetProfitMutil, c.resets ? 180.0f : 100.0f);
        EXPECT_EQ(user.currentUserLevel, c.resets ? 1 : 9);
        EXPECT_EQ(investEvents, c.resets ? 1 : 0);
        EXPECT_EQ(DesignEvent("reset:resetAds:2"), c.resets);
        if (c.resets) EXPECT_NE(Current(), "UIInvestmentPanel");
        if (Current() == "UIInvestmentPanel") panel->OnCloseButtonClick();  // drops a request still open
        // The flag is cleared by hand between cases, or a video of this case would be mistaken for
        // one asked for by the next.
        SDKSupervisorDemo::ADSPlaying = false;
    }
}

TEST_F(ProgressPanelsTest, TheResetClosesOnlyItsOwnPanelWhateverCameUpDuringItsVideo) {
    struct Case {
        const char* what;
        const char* top;  ///< the panel that opened over the investment panel during the video
        void (*open)(GameController*);
    } cases[] = {
        {"a monster shot down meanwhile", "UIMonsterBonusPanel", [](GameController* g) { g->OpenUIMonsterBonusPanel(); }},
        {"the rating offer after 900 s", "UIEvaluatePanel", [](GameController* g) { g->OpenUIEvaluatePanel(); }},
    };
    *GameDataUtils::_investTimeLifeEarnDataList = {{BigInteger::Parse("1000"), 100.0f},
                                                    {BigInteger::Parse("5000"), 180.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh game for each case, because the panel stack is compared as a whole further down.
        // TearDown must come first: it takes the listeners off before SetUp adds them again.
        TearDown();
        SetUp();
        *GameDataUtils::_investTimeLifeEarnDataList = {{BigInteger::Parse("1000"), 100.0f},
                                                        {BigInteger::Parse("5000"), 180.0f}};
        StartGame();
        Frames(1);
        // Under the first threshold, so the offer is 180% against the multiplier of a new game,
        // and the press leads straight to the video without the warning.
        GameDataUtils::_userData.timeLifeEarnMoney = BigInteger::Parse("500");
        VideoAvailable(true);
        UIInvestmentPanel* panel = OpenInvest();
        panel->OnAdsButtonClick();
        ASSERT_TRUE(SDKSupervisorDemo::ADSPlaying);
        // The other panel now covers the investment panel while its request is still open. A reset
        // that simply closed the current panel would take this one away instead.
        c.open(gc);
        ASSERT_EQ(Current(), c.top);
        Rewarded();
        EXPECT_EQ(GameDataUtils::_userData.resetTimes, 1) << "the reset is taken";
        ASSERT_EQ(Current(), c.top) << "the panel on top stays";
        WindowSwitch* ws = WindowSwitch::instance;
        // The stack lists the panels beneath the current one, so the panel on top is not in it and
        // only the main screen may remain.
        EXPECT_EQ(ws->Stack(), (std::vector<std::string>{"UIMain_Airport"})) << "the investment panel is gone";
        EXPECT_FALSE(panel->gameObject()->activeSelf());

        // The panel on top still does its work, and then the game can be played.
        if (std::string(c.top) == "UIMonsterBonusPanel") {
            // Read after the reset has cleared the money, so whatever is added from here on is the
            // bonus.
            const BigInteger before = GameDataUtils::_userData.currentMoney;
            auto* monster = engine::GameObject::Find("UI_Canvas/UI/UIMonsterBonusPanel")->GetComponent<UIMonsterBonusPanel>();
            Click(monster->sureButton);
            EXPECT_GT(GameDataUtils::_userData.currentMoney, before) << "the monster bonus is paid";
        } else {
            auto* rating = engine::GameObject::Find("UI_Canvas/UI/UIEvaluatePanel")->GetComponent<UIEvaluatePanel>();
            Click(rating->CloseButton);
        }
        EXPECT_EQ(Current(), "UIMain_Airport");
        EXPECT_FALSE(gc->isOpenPhysicPanel);
        // The flag for the main screen is not expected at once after the panel closes, so the game
        // gets half a second first.
        Run(0.5f);
        EXPECT_TRUE(GameDataUtils::isInUIMain) << "the map takes touches again";
        gc->OpenUIIncreasePlane_Platform(0);
        EXPECT_EQ(Current(), "UIIncreasePlane_Platform") << "and a tower opens its plane panel";
        SDKSupervisorDemo::ADSPlaying = false;
    }
}

TEST_F(ProgressPanelsTest, TheWarningAsksOnlyForAGainUnderItsRatio) {
    // Gains in percentage points that floats hold exactly, around a ratio of half a point: a gain of
    // exactly the ratio is enough, as is more; less asks once more.
    struct Case {
        float gain;
        bool warns;
    } cases[] = {{0.25f, true}, {0.5f, false}, {0.75f, false}, {0.0f, true}};
    StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gain);
        *GameDataUtils::_investTimeLifeEarnDataList = {{BigInteger::Parse("1000"), 100.0f}, {BigInteger::Parse("5000"), 100.0f + c.gain}};
        auto& user = GameDataUtils::_userData;
        user.timeLifeEarnMoney = BigInteger::Parse("500");
        user.resetProfitMutil = 100.0f;
        VideoAvailable(true);
        UIInvestmentPanel* panel = OpenInvest();
        // Set after opening and before the press, since the gain is weighed against it when the
        // button is pressed. Fixing it at half a point keeps the test independent of the panel's
        // own value.
        panel->warningRatio = 0.5f;
        panel->OnAdsButtonClick();
        EXPECT_EQ(panel->warningObj->activeSelf(), c.warns);
        EXPECT_EQ(SDKSupervisorDemo::ADSPlaying, !c.warns) << "the video comes at once without a warning";
        // The cases without a warning have a video request open at this point; closing the panel
        // drops it before the next case.
        panel->OnCloseButtonClick();
        SDKSupervisorDemo::ADSPlaying = false;
    }
}

TEST_F(ProgressPanelsTest, AResetWithoutGainAsksOnceMoreAndKeepsTheMultiplierWhenTaken) {
    // The last step not yet earned has no step after it: the reset would gain nothing.
    *GameDataUtils::_investTimeLifeEarnDataList = {{BigInteger::Parse("1000"), 100.0f}};
    StartGame();
    auto& user = GameDataUtils::_userData;
    // A value that the table does not contain, so a multiplier kept through the reset can be told
    // from one taken out of the table.
    user.resetProfitMutil = 130.0f;
    user.timeLifeEarnMoney = BigInteger::Parse("10");
    VideoAvailable(true);
    UIInvestmentPanel* panel = OpenInvest();
    EXPECT_EQ(panel->earnMutilLastText->text, "130%");

    panel->OnAdsButtonClick();
    EXPECT_TRUE(panel->warningObj->activeSelf());
    EXPECT_FALSE(SDKSupervisorDemo::ADSPlaying) << "no video before the player confirms";
    EXPECT_TRUE(DesignEvent("reset:warningAppear"));
    // "No" takes away the warning alone: the investment panel stays up and nothing has been reset.
    panel->OnWarningNoButtonClick();
    EXPECT_FALSE(panel->warningObj->activeSelf());
    EXPECT_EQ(Current(), "UIInvestmentPanel");
    EXPECT_EQ(user.resetTimes, 0);

    // The earlier "no" is not remembered; the second press has to bring the warning up again.
    panel->OnAdsButtonClick();
    VideoAvailable(false);
    // Long enough for the once-a-second button loop to see that the video is no longer ready.
    Run(1.1f);
    EXPECT_FALSE(panel->adsButton_Warning->interactable) << "the warning's button follows the video state";
    // Goes past the disabled button again, so the warning's handler must check for itself that a
    // video is ready.
    panel->OnWarningAdsButtonClick();
    EXPECT_FALSE(SDKSupervisorDemo::ADSPlaying);
    VideoAvailable(true);
    // No time has passed since the video became ready, so the press must go by the current video
    // state and not wait for the loop's next turn.
    panel->OnWarningAdsButtonClick();
    EXPECT_TRUE(SDKSupervisorDemo::ADSPlaying);
    EXPECT_EQ(user.resetTimes, 0) << "nothing before the reward";
    Rewarded();
    EXPECT_EQ(user.resetTimes, 1);
    // The reset counts and the multiplier stays at 130: having no better step must not lower it.
    EXPECT_FLOAT_EQ(user.resetProfitMutil, 130.0f);
    EXPECT_FALSE(panel->warningObj->activeSelf());
    EXPECT_TRUE(DesignEvent("reset:warningAds:2"));
    EXPECT_NE(Current(), "UIInvestmentPanel");
}

TEST_F(ProgressPanelsTest, TheResetRestartsTheCitiesAndKeepsTheLongLivedProgress) {
    UnlockCities(2);
    // Refers into the city list of this moment. The reset puts a new list in its place, so this
    // reference must not be used after the reward.
    GameCityData& first = Record(0);
    // None of these levels is 1, so the values of a new game seen after the reset cannot be
    // leftovers.
    first.currentStationLevel = 9;
    first.currentProfitLevel = 6;
    first.currentSpeedLevel = 4;
    (*first.StationInfoList)[1].isUnLock = true;
    (*first.StationInfoList)[1].contentPlaneLevel = MakeSharedList<std::int32_t>({3, 1, 0});
    *GameDataUtils::_investTimeLifeEarnDataList = {{BigInteger::Parse("1000"), 100.0f},
                                                    {BigInteger::Parse("10000"), 150.0f},
                                                    {BigInteger::Parse("100000"), 200.0f}};
    StartGame();
    // Standing in the second city makes the return to the first one visible.
    root->OpenCityStation("Map1");
    auto& user = GameDataUtils::_userData;
    user.currentMoney = BigInteger::Parse("123456");
    user.currentExp = BigInteger::Parse("777");
    // The first step above 5000 is 10000, so the offer is the 200% after it. Against the current
    // 120% that gain needs no warning, and one press leads to the video.
    user.timeLifeEarnMoney = BigInteger::Parse("5000");
    user.resetProfitMutil = 120.0f;
    user.resetTimes = 2;
    user.isNewPlayerGuide = false;
    user.guideIndex = 7;
    user.isAlreadShowInvest = true;
    Level(25);

    VideoAvailable(true);
    UIInvestmentPanel* panel = OpenInvest();
    panel->OnAdsButtonClick();
    Rewarded();

    // Cleared: money, level, experience, and every city as in a new game, back in the first city.
    EXPECT_EQ(user.currentMoney, BigInteger(0));
    EXPECT_EQ(user.currentExp, BigInteger(0));
    EXPECT_EQ(user.currentUserLevel, 1);
    const GameCityData& now = GameDataUtils::_currentGameCityData;
    EXPECT_EQ(now.currentCity, "Map0");
    EXPECT_EQ(now.currentStationLevel, 1);
    EXPECT_EQ(now.currentProfitLevel, 1);
    EXPECT_EQ(now.currentSpeedLevel, 1);
    EXPECT_FALSE(Tower(1).isUnLock);
    // Tower reads the current city, by now Map0 again, where this tower held {3, 1, 0} before the
    // reset.
    EXPECT_EQ(*Tower(1).contentPlaneLevel, (std::vector<std::int32_t>{0, 0, 0}));
    const auto& cities = *GameDataUtils::_gameCityDataList;  // a new list
    ASSERT_EQ(cities.size(), GameDataUtils::_cityNameDataList->size());
    // The second city was opened at the start of the test, so finding it locked shows that the
    // reset reached the whole list.
    for (std::size_t i = 0; i < cities.size(); ++i) EXPECT_EQ(cities[i].UnLock, i == 0) << cities[i].currentCity;
    // Looks at the map and not at the data: the planes of the tower that was open must be gone
    // from the scene too.
    EXPECT_EQ(Planes("Map0", 1).size(), 0u);
    EXPECT_EQ(investEvents, 1) << "the main screen plays its transition";
    // Kept: lifetime earnings, the new multiplier, one more reset, the guide and invest-button flags.
    EXPECT_EQ(user.timeLifeEarnMoney, BigInteger::Parse("5000"));
    EXPECT_FLOAT_EQ(user.resetProfitMutil, 200.0f);
    EXPECT_EQ(user.resetTimes, 3);
    EXPECT_FALSE(user.isNewPlayerGuide);
    EXPECT_EQ(user.guideIndex, 7);
    EXPECT_TRUE(user.isAlreadShowInvest);
    // Two more seconds of play, so that anything still running from Map1 would have time to pull
    // the game back there.
    Run(2.0f);
    EXPECT_EQ(GameDataUtils::_currentGameCityData.currentCity, "Map0") << "the world goes on in the first city";
}

// ---- Clicks through the canvas ----

TEST_F(ProgressPanelsTest, EachPanelsButtonsAnswerClicksOnTheCanvas) {
    StartGame();
    const float popTime = 0.5f;  // the panel's pop animation ends before the player taps

    Level(8);
    UIStationDeblockPanel* tower = OpenTower(1);
    Run(popTime);
    // The first opening only tries the close button; the tower is still locked afterwards and can
    // be bought in the second.
    Click(tower->closeButton);
    EXPECT_NE(Current(), "UIStationDeblockPanel");
    EXPECT_FALSE(gc->isOpenPhysicPanel);
    tower = OpenTower(1);
    Run(popTime);
    Click(tower->moneyButton);
    EXPECT_TRUE(Tower(1).isUnLock);
    EXPECT_EQ(towerEvents, 1);

    root->OpenCityStation("Map1");
    Level(19);
    UITurnOnCityPanel* city = OpenCity();
    Run(popTime);
    // One level short of 20. The click travels through the canvas here, so the disabled button has
    // to stop it before the handler is reached.
    Click(city->costButton);
    EXPECT_FALSE(GameDataUtils::_currentGameCityData.UnLock) << "a greyed button takes no click";
    Click(city->closeButton);
    EXPECT_NE(Current(), "UITurnOnCityPanel");
    Level(20);
    city = OpenCity();
    Run(popTime);
    Click(city->costButton);
    EXPECT_TRUE(GameDataUtils::_currentGameCityData.UnLock);
    root->OpenCityStation("Map0");

    *GameDataUtils::_investTimeLifeEarnDataList = {{BigInteger::Parse("1000"), 100.0f}};  // no gain: the warning
    VideoAvailable(true);
    UIInvestmentPanel* invest = OpenInvest();
    Run(popTime);
    Click(invest->adsButton);
    ASSERT_TRUE(invest->warningObj->activeSelf());
    // The close button lies beneath the warning, so this click must not reach it. The same click
    // works once the warning is gone.
    Click(invest->closeButton);
    EXPECT_EQ(Current(), "UIInvestmentPanel") << "the warning covers the panel";
    Click(invest->noButton_Warning);
    EXPECT_FALSE(invest->warningObj->activeSelf());
    Click(invest->closeButton);
    EXPECT_NE(Current(), "UIInvestmentPanel");

    invest = OpenInvest();
    Run(popTime);
    // With no gain on offer the first click only raises the warning; the second one, on the
    // warning's own button, asks for the video.
    Click(invest->adsButton);
    Click(invest->adsButton_Warning);
    EXPECT_TRUE(SDKSupervisorDemo::ADSPlaying);
    Rewarded();
    EXPECT_EQ(GameDataUtils::_userData.resetTimes, 1);
    EXPECT_NE(Current(), "UIInvestmentPanel");
}

}  // namespace
