// The scheduler's tick rule and its re-scheduling patterns.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/LogicScheduler.h"
#include "core/TimeHelper.h"
#include "engine/Log.h"

namespace {

// A game object that is never put in a scene: its scheduler and tick counter are all we drive.
struct Clocked {
    GameController gc;
    LogicScheduler& s = gc.mLogicScheduler;
    void At(int tick) { gc.mLogicLoopIndex = tick; }
    /// One frame: the pass, then the tick advance, as the game object does.
    void Pass() {
        s.OnLoginLoop(gc.mLogicLoopIndex);
        ++gc.mLogicLoopIndex;
    }
    void RunUntil(int tick) {
        while (gc.mLogicLoopIndex <= tick) Pass();
    }
    int Occurrences(const std::string& key) const { return s.Pending(key); }

    std::vector<int> firedAt;     ///< the ticks the re-arming job fired on
    std::function<void()> rearm;  ///< the re-arming job, as scheduled
    /// Schedules under `key`, a second on, a job that notes its tick and schedules itself again so.
    void ScheduleRearming(const std::string& key) {
        rearm = [this, key] {
            firedAt.push_back(gc.mLogicLoopIndex);
            s.Schedule(rearm, 1.0f, key);
        };
        s.Schedule(rearm, 1.0f, key);
    }
};

TEST(TimeHelperTest, SecondsBecomeTheSmallestTickCountNotBelow) {
    struct Case { float seconds; int ticks; };
    // Also delays between two ticks: they round up, never down.
    for (Case c : {Case{1.0f, 60}, {0.1f, 6}, {0.05f, 3}, {0.95f, 57}, {0.0f, 0}, {0.2f, 12}, {2.5f, 150}, {0.01f, 1}, {0.025f, 2},
                   {1.01f, 61}, {0.3333f, 20}}) {
        EXPECT_EQ(TimeHelper::TotalCaculateLogicFrameCount(c.seconds), c.ticks) << c.seconds;
    }
}

TEST(LogicSchedulerTest, KeysThatShareAllButTheirEndKeepTheirEntries) {
    Clocked c;
    int a = 0, b = 0;
    // Same length, same last characters but one: each key keeps its own entry.
    c.s.Schedule([&] { ++a; }, 1.0f, "MovePlaneTrail1012");
    c.s.Schedule([&] { ++b; }, 1.0f, "MovePlaneTrail2012");
    c.s.Schedule([&] { a += 10; }, 2.0f, "MovePlaneTrail1012");
    EXPECT_EQ(c.Occurrences("MovePlaneTrail1012"), 2);
    ASSERT_NE(c.s.FirstEntry("MovePlaneTrail1012"), nullptr);
    EXPECT_EQ(c.s.FirstEntry("MovePlaneTrail1012")->places, 2) << "re-scheduled: the same entry stands twice";
    EXPECT_EQ(c.Occurrences("MovePlaneTrail2012"), 1);
    c.s.UnSchedule("MovePlaneTrail1012");
    EXPECT_EQ(c.Occurrences("MovePlaneTrail1012"), 1);
    EXPECT_EQ(c.Occurrences("MovePlaneTrail2012"), 1);
    c.RunUntil(120);
    EXPECT_EQ(a, 10) << "the one place left carries the later callback";
    EXPECT_EQ(b, 1);
}

TEST(LogicSchedulerTest, AnEntryStandingTwiceFiresAndLeavesFromItsFirstPlace) {
    // The scheduler counts the places it gives an entry: standing twice, or re-arming itself while
    // it stands twice, it still leaves one place for each firing.
    struct Case {
        const char* name;
        bool twice;       ///< the key scheduled twice before the first pass
        bool rearm;       ///< its job schedules its own key again
        int runsAfter60;  ///< runs by tick 60
        int left;         ///< places of the key left after tick 60
    };
    for (const Case& k : {Case{"once", false, false, 1, 0}, Case{"once, re-arming", false, true, 3, 1},
                          Case{"twice", true, false, 2, 0}, Case{"twice, re-arming", true, true, 3, 2}}) {
        Clocked c;
        int runs = 0;
        std::function<void()> job = [&] {
            ++runs;
            if (k.rearm) c.s.Schedule(job, 0.5f, "Twice");
        };
        c.s.Schedule([] {}, 0.0f, "Before");
        c.s.Schedule(job, 0.0f, "Twice");
        if (k.twice) c.s.Schedule(job, 0.0f, "Twice");
        c.RunUntil(60);
        EXPECT_EQ(runs, k.runsAfter60) << k.name;
        EXPECT_EQ(c.Occurrences("Twice"), k.left) << k.name;
        EXPECT_EQ(c.Occurrences("Before"), 0) << k.name;
    }
}

TEST(LogicSchedulerTest, KeyedEntryFiresOnTheTickOfItsDeadlineNotBefore) {
    Clocked c;
    std::vector<int> firedAt;
    c.At(100);
    c.s.Schedule([&] { firedAt.push_back(c.gc.mLogicLoopIndex); }, 1.0f, "K");
    c.RunUntil(159);
    EXPECT_TRUE(firedAt.empty());
    c.Pass();  // tick 160
    EXPECT_EQ(firedAt, std::vector<int>{160});
    EXPECT_EQ(c.s.PendingCount(), 0u);
}

TEST(LogicSchedulerTest, SelfReschedulingJobFiresOncePerPeriodAndStaysListedOnce) {
    Clocked c;
    c.ScheduleRearming("Loop");
    const auto* firstObject = c.s.FirstEntry("Loop");
    for (int frame = 0; frame < 200; ++frame) {
        c.Pass();
        ASSERT_EQ(c.Occurrences("Loop"), 1) << "after tick " << c.gc.mLogicLoopIndex - 1;
    }
    EXPECT_EQ(c.firedAt, (std::vector<int>{60, 120, 180}));
    // The keyed entry object is reused, not reallocated.
    EXPECT_EQ(c.s.FirstEntry("Loop"), firstObject);
}

TEST(LogicSchedulerTest, UnscheduleThenScheduleInsideTheCallbackAlsoLeavesOneEntry) {
    Clocked c;
    int runs = 0;
    std::function<void()> job = [&] {
        ++runs;
        c.s.UnSchedule("Pattern");
        c.s.Schedule(job, 0.5f, "Pattern");
    };
    c.s.Schedule(job, 0.5f, "Pattern");
    c.RunUntil(90);
    EXPECT_EQ(runs, 3);  // ticks 30, 60, 90
    EXPECT_EQ(c.Occurrences("Pattern"), 1);
}

TEST(LogicSchedulerTest, DoubleAppendFromOutsideRunsTheNewCallbackTwice) {
    Clocked c;
    int oldRuns = 0, newRuns = 0;
    c.s.Schedule([&] { ++oldRuns; }, 1.0f, "K");
    c.s.Schedule([&] { ++newRuns; }, 5.0f, "K");
    ASSERT_EQ(c.s.PendingCount(), 2u);
    EXPECT_EQ(c.s.FirstEntry("K")->places, 2) << "the same object stands twice";
    c.RunUntil(299);
    EXPECT_EQ(newRuns, 0);
    c.Pass();  // tick 300: both occurrences are due
    EXPECT_EQ(oldRuns, 0);
    EXPECT_EQ(newRuns, 2);
    EXPECT_EQ(c.s.PendingCount(), 0u);
}

TEST(LogicSchedulerTest, ReArmingAPendingKeySoonerBringsBothItsPlacesForward) {
    // The entry standing twice has one deadline: the new, earlier one holds for its first place too.
    Clocked c;
    int oldRuns = 0, newRuns = 0;
    c.s.Schedule([&] { ++oldRuns; }, 5.0f, "K");
    c.s.Schedule([] {}, 0.5f, "Other");
    c.s.Schedule([&] { ++newRuns; }, 1.0f, "K");
    c.RunUntil(59);
    EXPECT_EQ(newRuns, 0);
    c.Pass();  // tick 60: both places are due
    EXPECT_EQ(oldRuns, 0);
    EXPECT_EQ(newRuns, 2);
    EXPECT_EQ(c.s.PendingCount(), 0u);
}

TEST(LogicSchedulerTest, DoubleAppendedJobThatReschedulesItselfStillRunsOncePerPeriod) {
    Clocked c;
    c.ScheduleRearming("K");
    c.s.Schedule(c.rearm, 1.0f, "K");  // a second registration while pending
    c.RunUntil(200);
    EXPECT_EQ(c.firedAt, (std::vector<int>{60, 120, 180}));
    EXPECT_EQ(c.Occurrences("K"), 2) << "the extra occurrence rides along";
}

TEST(LogicSchedulerTest, UnscheduleRemovesOnlyTheFirstOccurrence) {
    Clocked c;
    int runs = 0;
    c.s.Schedule([&] { ++runs; }, 1.0f, "K");
    c.s.Schedule([&] { ++runs; }, 1.0f, "K");
    c.s.UnSchedule("K");
    EXPECT_EQ(c.Occurrences("K"), 1);
    c.RunUntil(60);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(c.s.PendingCount(), 0u);
}

TEST(LogicSchedulerTest, ZeroDelayEntryAddedDuringAPassRunsInTheSamePass) {
    Clocked c;
    std::vector<std::string> order;
    c.s.Schedule([&] {
        order.push_back("outer");
        c.s.Schedule([&] { order.push_back("inner"); }, 0.0f, "");
    }, 0.0f, "");
    c.Pass();
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(c.s.PendingCount(), 0u);
}

TEST(LogicSchedulerTest, NegativeDelayIsAlreadyDue) {
    Clocked c;
    c.At(50);
    int runs = 0;
    c.s.Schedule([&] { ++runs; }, -1.0f, "");
    c.Pass();
    EXPECT_EQ(runs, 1);
}

TEST(LogicSchedulerTest, EmptyKeyUnscheduleAndEmptyCallbackChangeNothing) {
    Clocked c;
    c.s.Schedule([] {}, 1.0f, "");
    c.s.Schedule(nullptr, 1.0f, "K");
    EXPECT_EQ(c.s.PendingCount(), 1u);
    c.s.UnSchedule("");
    c.s.UnSchedule("NoSuchKey");
    EXPECT_EQ(c.s.PendingCount(), 1u);
}

TEST(LogicSchedulerTest, AnonymousEntriesAreNeverReused) {
    Clocked c;
    c.s.Schedule([] {}, 1.0f, "");
    c.s.Schedule([] {}, 1.0f, "");
    ASSERT_EQ(c.s.PendingCount(), 2u);
    EXPECT_EQ(c.s.FirstEntry("")->places, 1) << "two entries, one place each";
}

TEST(LogicSchedulerTest, FailingCallbackIsLoggedRemovedAndThePassGoesOn) {
    Clocked c;
    engine::LogCapture log;
    bool laterRan = false;
    c.s.Schedule([] { throw std::runtime_error("boom"); }, 0.0f, "Bad");
    c.s.Schedule([&] { laterRan = true; }, 0.0f, "Good");
    c.Pass();
    EXPECT_TRUE(laterRan);
    EXPECT_TRUE(log.Contains("scheduled job 'Bad' failed: boom"));
    EXPECT_EQ(c.s.PendingCount(), 0u);
}

TEST(LogicSchedulerTest, EntriesFireInAppendOrderWithinAPass) {
    Clocked c;
    std::string order;
    c.s.Schedule([&] { order += "b"; }, 0.1f, "B");
    c.s.Schedule([&] { order += "a"; }, 0.05f, "A");
    c.s.Schedule([&] { order += "c"; }, 0.1f, "C");
    c.RunUntil(6);
    EXPECT_EQ(order, "abc");  // A due at 3, B and C at 6
}

TEST(LogicSchedulerTest, EntriesRemovedAheadOfThePassShiftItsPlace) {
    // The pass walks the list by position: an entry removed before the one firing moves the rest up
    // under the pass, and the entry after the fired one waits for the next pass.
    struct Case {
        const char* name;
        bool removeEarlier;  ///< the firing job removes a pending entry listed before it
        const char* firstPass;
        const char* secondPass;
    };
    for (const Case& k : {Case{"plain", false, "bc", ""}, Case{"removing an earlier entry", true, "b", "c"}}) {
        Clocked c;
        std::string order;
        c.s.Schedule([&] { order += "a"; }, 10.0f, "A");
        c.s.Schedule([&] {
            order += "b";
            if (k.removeEarlier) c.s.UnSchedule("A");
        }, 0.0f, "B");
        c.s.Schedule([&] { order += "c"; }, 0.0f, "C");
        c.Pass();
        EXPECT_EQ(order, k.firstPass) << k.name;
        order.clear();
        c.Pass();
        EXPECT_EQ(order, k.secondPass) << k.name;
        EXPECT_EQ(c.s.PendingCount(), k.removeEarlier ? 0u : 1u) << k.name;
    }
}

TEST(LogicSchedulerTest, ManyKeyedJobsKeepTheirOrderAndCountOverManyPasses) {
    // Jobs of different periods re-arming themselves, others removed and re-added from inside:
    // the order of firing is the order of the list, pass after pass.
    Clocked c;
    std::vector<std::string> fired;
    std::vector<std::function<void()>> jobs(12);
    for (int j = 0; j < 12; ++j) {
        const std::string key = "Job" + std::to_string(j);
        jobs[static_cast<std::size_t>(j)] = [&, j, key] {
            fired.push_back(key);
            if (j % 4 == 3) c.s.UnSchedule("Job" + std::to_string((j + 5) % 12));
            c.s.Schedule(jobs[static_cast<std::size_t>(j)], 0.02f * static_cast<float>(1 + j % 3), key);
        };
        c.s.Schedule(jobs[static_cast<std::size_t>(j)], 0.02f * static_cast<float>(1 + j % 5), key);
    }
    c.RunUntil(40);
    std::string seen;
    for (const auto& f : fired) seen += f.substr(3) + ",";
    // Jobs 0, 4 and 8 are removed for good early on; the rest keep their places.
    EXPECT_EQ(seen,
        "0,5,10,1,6,11,2,7,3,10,6,9,5,1,11,7,3,6,2,10,9,1,3,6,5,7,9,11,10,3,6,2,1,9,7,3,6,5,10,9,11,1,3,6,2,7,9,10,3,6,5,1,9,11,7,3,6,2,10,9,1,3,6,"
        "5,7,9,11,10,3,6,2,1,9,7,3,6,5,10,9,11,1,3,6,2,7,9,10,3,6,5,1,9,11,7,3,6,2,10,9,1,3,6,5,7,9,11,10,3,6,2,1,9,7,3,6,5,10,9,11,1,3,6,2,7,9,");
    EXPECT_EQ(c.s.PendingCount(), 9u) << "the nine jobs left, each once";
}

}  // namespace
