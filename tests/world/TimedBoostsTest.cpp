// The timed boosts: countdowns shortened by the time away, grants, the multipliers the world reads,
// the events the main screen listens to, and the Speed/Special offer with its draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/CEventMonitor.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "platform/SDKSupervisorDemo.h"
#include "world/WorldFixture.h"

namespace {

using worldtest::WorldFixture;

// Drives the boosts and the offer through a started game and judges them by the root's fields, the
// saved seconds and the events received. A test first writes its saved values, then calls Start,
// which sets the time away, adds the listeners and loads the scene. The listeners append to
// `seen`, which Count and Offers read. Boosts, pauses and offers move in steps of one second, so
// many runs end on half a second to keep the checks clear of a step.
class TimedBoostsTest : public WorldFixture {
protected:
    struct Seen {
        std::string event, type;
        bool speedShown = false, specialShown = false;
    };
    std::vector<Seen> seen;
    SDKSupervisorDemo* bridge = nullptr;

    // The position in this array is the listener's slot number. Start adds and TearDown removes by
    // the same numbers, so both must walk the array in the same order.
    static constexpr const char* kEvents[] = {"ShowBuff", "CloseBuff", "AppearSpeedUpBuff", "AppearSpecialUpBuff"};
    // The listeners capture this fixture, so they go before the world is taken down. Some tests
    // call this themselves before any Start, so removal must also cope with listeners that were
    // never added.
    void TearDown() override {
        for (int slot = 0; slot < 4; ++slot)
            CEventMonitor<CEventObj>::RemoveEventListener(kEvents[slot], ListenerDel<CEventObj>::Make(this, slot, nullptr));
        seen.clear();
        WorldFixture::TearDown();
    }
    void SetUp() override {
        WorldFixture::SetUp();
        bridge = engine::GameObject::Find("SDKSupervisor")->AddComponent<SDKSupervisorDemo>();
    }
    /// Starts the game as after `away` seconds away (none: a first start).
    void Start(int64_t away = -1) {
        // An absence of 40 s is stored as a time index 40 below the present one. It has to be
        // written before StartGame, where the offline check reads it; 0 means no time away, while
        // -1 writes nothing.
        if (away >= 0) engine::PlayerPrefs::SetString("GatherImdex", std::to_string(GameController::NowTimeIndex() - away));
        int slot = 0;
        // Listening begins before the game starts, so events sent during start-up are counted too.
        for (const char* e : kEvents)
            CEventMonitor<CEventObj>::AddEventListener(
                e, ListenerDel<CEventObj>::Make(this, slot++, [this](const std::string& name, CEventObj* o) {
                    seen.push_back({name, o ? o->buffType : "", o && o->isShowSpeedBuff, o && o->isShowSpecialBuff});
                }));
        StartGame();
        Frames(1);  // the game object's start: offline check, then the boost countdowns
    }
    // Showing and hiding an offer send the same event, so one offer that came and went counts as
    // two.
    int Offers() const { return Count("AppearSpeedUpBuff") + Count("AppearSpecialUpBuff"); }
    /// Runs frame by frame until the offer events reach `n`, so that timings count from that frame.
    void RunUntilOffers(int n) {
        for (int f = 0; f < 120 && Offers() < n; ++f) Frames(1);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(Offers(), n);
    }
    void VideoReady() { bridge->receivedAdMsg({{"msgType", 0}, {"adType", 2}, {"hasAd", 1}}); }
    int Count(const std::string& event, const std::string& type = "") const {
        int n = 0;
        for (const auto& s : seen) n += s.event == event && (type.empty() || s.type == type);
        return n;
    }
};

TEST_F(TimedBoostsTest, ASavedBoostRunsOnForWhatTheTimeAwayLeft) {
    // Each of the three boosts, saved alone: the time away comes off it.
    struct Kind {
        const char* name;
        BuffData& saved;
        // Members of the root are named by pointer to member, because each case starts a new game
        // with a new root. The saved seconds and pauses are static, so plain references to them
        // stay valid.
        int MapRoot::*mutil;
        std::string MapRoot::*text;
        int running;
        std::int32_t& pause;
        std::int32_t pauseLength;
    };
    const Kind kinds[] = {{"Double", GameDataUtils::doubleBuff_All, &MapRoot::doubleMutil, &MapRoot::doubleBuffTimeStr, 2,
                           GameDataUtils::doubleVideoPause, GameDataUtils::kDoubleVideoPause},
                          {"Speed", GameDataUtils::speedBuff_All, &MapRoot::speedMutil, &MapRoot::speedBuffTimeStr, 2,
                           GameDataUtils::offerVideoPause, GameDataUtils::kOfferVideoPause},
                          {"Special", GameDataUtils::specialBuff_All, &MapRoot::specialMutil, &MapRoot::specialBuffTimeStr, 5,
                           GameDataUtils::offerVideoPause, GameDataUtils::kOfferVideoPause}};
    struct Case {
        int saved, away;
        // 100 s saved and 99 s away is the edge: the start-up step leaves 0 seconds, yet the boost
        // still runs until the next step ends it.
        bool running;
    } cases[] = {{100, 40, true}, {100, 200, false}, {100, 99, true}, {100, 100, false}};
    for (const Kind& k : kinds)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(k.name) + ": " + std::to_string(c.saved) + " s saved, " + std::to_string(c.away) + " s away");
            TearDown();
            SetUp();
            k.saved.buffRemainTime = c.saved;
            Start(c.away);
            EXPECT_EQ(root->*k.mutil, c.running ? k.running : 1);
            const int left = c.saved - c.away - 1;  // the start-up step counts one second
            if (c.running) EXPECT_EQ(k.saved.buffRemainTime, left);
            else EXPECT_EQ(k.saved.buffRemainTime, 0) << "ended at start-up";
            // With 59 s left, 59 steps reach 0 and the 60th ends the boost, so the run lasts 60.5
            // s.
            Run(static_cast<float>(left > 0 ? left : 0) + 1.5f);
            EXPECT_EQ(root->*k.mutil, 1);
            EXPECT_GE(Count("CloseBuff", k.name), 1);
            EXPECT_EQ(root->*k.text, "00:00:00");
            // The end of a run starts the pause before the next video of that kind; a run found
            // over at start-up starts none.
            if (c.running) EXPECT_GE(k.pause, k.pauseLength - 2);
            else EXPECT_EQ(k.pause, 0);
        }
}

TEST_F(TimedBoostsTest, ASavedVideoPauseRunsOnWhileAwayAndThenOneSecondAStep) {
    struct Case {
        int saved, away, left;
    } cases[] = {{500, 200, 300}, {500, 600, 0}, {40, 0, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.saved) + " s saved, " + std::to_string(c.away) + " s away");
        TearDown();
        SetUp();
        GameDataUtils::doubleVideoPause = c.saved;
        GameDataUtils::offerVideoPause = c.saved;
        Start(c.away);
        EXPECT_EQ(GameDataUtils::doubleVideoPause, c.left);
        EXPECT_EQ(GameDataUtils::offerVideoPause, c.left);
        Run(10.5f);
        // Unlike a boost, a pause loses no extra second at start-up: 500 - 200 leaves 300, and ten
        // steps later 290. It stops at 0.
        const int after = c.left > 10 ? c.left - 10 : 0;
        EXPECT_EQ(GameDataUtils::doubleVideoPause, after);
        EXPECT_EQ(GameDataUtils::offerVideoPause, after);
    }
}

TEST_F(TimedBoostsTest, GrantsAddTheirTimeAndRunOneStepAtOnce) {
    Start();
    root->AddBuff("Double");
    EXPECT_EQ(root->doubleMutil, 2);
    EXPECT_EQ(root->doubleBuffTimeStr, "0:4:59");
    EXPECT_EQ(Count("ShowBuff", "Double"), 1);
    root->AddBuff("Speed");
    Run(10.5f);
    root->AddBuff("Speed");
    // The second grant adds to what is left: 90 - 1 - 10 = 79, then 79 + 90 - 1 = 168.
    EXPECT_EQ(GameDataUtils::speedBuff_All.buffRemainTime, 90 + 90 - 10 - 2) << "ten steps and the two grants' own steps";
    EXPECT_EQ(root->speedMutil, 2);
    root->AddBuff("Special");
    EXPECT_EQ(root->specialMutil, 5);
    EXPECT_EQ(GameDataUtils::specialBuff_All.buffRemainTime, 14);
    const auto before = seen.size();
    root->AddBuff("Triple");
    EXPECT_EQ(seen.size(), before) << "an unknown boost does nothing";
    Run(15.5f);
    EXPECT_EQ(root->specialMutil, 1) << "Special lasts 15 s";
    EXPECT_EQ(Count("CloseBuff", "Special"), 2) << "once at start-up, once at its end";
}

TEST_F(TimedBoostsTest, TheEndOfDoubleClearsItsVideoCount) {
    Start();
    root->AddBuff("Double");
    GameDataUtils::doubleBuffPlusCount = 2;
    Run(300.5f);
    EXPECT_EQ(root->doubleMutil, 1);
    EXPECT_EQ(GameDataUtils::doubleBuffPlusCount, 0);
}

TEST_F(TimedBoostsTest, AnOfferWaitsForAVideoThenShowsForNineSecondsAndComesBackAfterThirty) {
    Start();
    Run(40.0f);
    EXPECT_EQ(Offers(), 0) << "no video, no offer";
    // The countdown has run out during the 40 s, so the offer is now held back only by the lack of
    // a video.
    VideoReady();
    RunUntilOffers(1);
    const bool speed = seen.back().event == "AppearSpeedUpBuff";
    EXPECT_EQ(root->buffType, speed ? "Speed" : "Special");
    EXPECT_TRUE(speed ? seen.back().speedShown : seen.back().specialShown);
    Run(8.5f);
    EXPECT_EQ(Offers(), 1) << "still shown";
    Run(1.0f);
    EXPECT_EQ(Offers(), 2);
    EXPECT_FALSE(seen.back().speedShown || seen.back().specialShown) << "hidden again";
    // The hiding step is the first step of the next countdown: 29 more seconds to the next offer.
    Run(28.0f);
    EXPECT_EQ(Offers(), 2);
    Run(1.0f);
    EXPECT_EQ(Offers(), 3) << "the next offer 30 s after the last one hid";
}

TEST_F(TimedBoostsTest, TheDrawOffersSpecialUpToTwoAndSpeedAbove) {
    Start();
    VideoReady();
    int speedOffers = 0, specialOffers = 0;
    for (int round = 0; round < 40; ++round) {
        // With one second left, the next call finishes the countdown and draws at once, so forty
        // draws need no game time.
        root->speedbuffTime = 1;
        root->LoopSpeedBuffAppearTime();
        const bool special = root->randomNum <= 2;
        EXPECT_EQ(root->buffType, special ? "Special" : "Speed") << "draw " << root->randomNum;
        (special ? specialOffers : speedOffers)++;
        root->ClearLoopSpeedBuffExitTime();
    }
    EXPECT_GT(speedOffers, specialOffers);
    EXPECT_GT(specialOffers, 0);
}

TEST_F(TimedBoostsTest, NoOfferWhileSpeedRunsAndTheNextWaitsOutThePauseAfterItEnds) {
    Start();
    VideoReady();
    root->AddBuff("Speed");
    const int countdown = root->speedbuffTime;
    Run(89.5f);
    EXPECT_EQ(Offers(), 0);
    EXPECT_EQ(root->speedbuffTime, countdown) << "the offer countdown waits while Speed runs";
    EXPECT_EQ(GameDataUtils::offerVideoPause, 0) << "no pause while the boost runs";
    // After 89 steps the boost stands at 0 but still runs. The 90th step ends it, starts the pause
    // and lets the offer countdown move by one.
    Run(1.0f);
    EXPECT_EQ(root->speedMutil, 1);
    EXPECT_EQ(root->speedbuffTime, countdown - 1) << "and goes on when it ends";
    EXPECT_EQ(GameDataUtils::offerVideoPause, GameDataUtils::kOfferVideoPause) << "the end starts the pause";
    Run(static_cast<float>(countdown) + 5.0f);
    EXPECT_EQ(Offers(), 0) << "the countdown is over, the pause is not";
    // The countdown cancels out of the two runs: counted from the boost's end, this check falls
    // about one second before the pause is over. It needs a pause more than 6.5 s longer than the
    // countdown, or this run would have no length.
    Run(static_cast<float>(GameDataUtils::kOfferVideoPause - countdown) - 6.5f);
    EXPECT_EQ(Offers(), 0);
    Run(3.0f);
    EXPECT_EQ(Offers(), 1) << "the offer as soon as the pause is over";
    EXPECT_EQ(GameDataUtils::offerVideoPause, 0);
}

TEST_F(TimedBoostsTest, TappingTheOfferStopsItsVisibleTime) {
    Start();
    VideoReady();
    Run(30.0f);
    ASSERT_EQ(Offers(), 1);
    root->ClearLoopSpeedBuffExitTime();
    // Twenty seconds is well past the nine for which an untouched offer stays visible, so a hide
    // event would have shown up by now.
    Run(20.0f);
    EXPECT_EQ(Offers(), 1) << "no hide event and no new offer";
    EXPECT_EQ(root->speedBuffExitTime, root->speedBuffExitTotalTime);
    // This call sets the countdown going again. The second event is therefore a new offer, with no
    // hide event in between.
    root->LoopSpeedBuffAppearTime();  // the panel closed without a video
    Run(31.0f);
    EXPECT_EQ(Offers(), 2);
}

}  // namespace
