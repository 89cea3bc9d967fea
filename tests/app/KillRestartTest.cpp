// The real game on the real clock killed with SIGKILL at random moments, thirty times, and started
// again each time: every start loads, the store passes its integrity check, the progress never goes
// backwards, and no kill loses more than the 30 seconds between two saves.
#include <gtest/gtest.h>

#include <signal.h>

#include <ctime>
#include <random>
#include <regex>
#include <thread>

#include "PlayedFolder.h"
#include "core/GameController.h"

namespace {

using namespace apptest;
using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

/// The time of a log line's "[YYYY-MM-DD HH:MM:SS.mmm]" stamp (local time).
Clock::time_point StampTime(const std::smatch& m) {
    std::tm tm{};
    tm.tm_year = std::stoi(m[1]) - 1900;
    tm.tm_mon = std::stoi(m[2]) - 1;
    tm.tm_mday = std::stoi(m[3]);
    tm.tm_hour = std::stoi(m[4]);
    tm.tm_min = std::stoi(m[5]);
    tm.tm_sec = std::stoi(m[6]);
    tm.tm_isdst = -1;
    return Clock::from_time_t(std::mktime(&tm)) + std::chrono::milliseconds(std::stoi(m[7]));
}

struct RunLog {
    std::optional<Clock::time_point> started;    ///< when the game scene started
    std::optional<Clock::time_point> lastSave;   ///< the last "progress saved"
    long long lastSavedEarnings = -1;
    bool troubled = false;                       ///< a damaged store or a stopped loading
};

RunLog ReadRunLog(const std::string& log) {
    static const std::regex stamp(R"(^\[(\d{4})-(\d\d)-(\d\d) (\d\d):(\d\d):(\d\d)\.(\d{3})\] )");
    static const std::regex saved(R"(progress saved: level \d+, lifetime earnings (\d+))");
    RunLog out;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch m, s;
        if (!std::regex_search(line, m, stamp)) continue;
        if (line.find("game started in") != std::string::npos) out.started = StampTime(m);
        if (std::regex_search(line, s, saved)) {
            out.lastSave = StampTime(m);
            out.lastSavedEarnings = std::stoll(s[1]);
        }
        if (line.find("damaged") != std::string::npos || line.find("Loading stopped") != std::string::npos) out.troubled = true;
    }
    return out;
}

TEST(KillRestartTest, ThirtyKillsAtRandomMomentsLoseNothingSaved) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    fs::path d = testsupport::FreshFolder("airport-kill") / "data";
    constexpr int kKills = 30;
    // Most runs die within the first seconds (during loading, at the first save, early in play); one
    // lives past the first autosave, so that saved progress must grow and come back.
    const int longRun = kKills / 2;
    long long progress = -1;  ///< the saved lifetime earnings so far (-1: nothing saved yet)
    long long progressBeforeLongRun = -1;
    for (int run = 0; run < kKills; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        double lifetime = run == longRun ? std::uniform_real_distribution<double>(GameController::kAutoSaveSeconds + 2.5, GameController::kAutoSaveSeconds + 5.0)(random)
                                         : std::uniform_real_distribution<double>(0.05, 3.6)(random);
        if (run == longRun) progressBeforeLongRun = progress;
        fs::path out = d.parent_path() / "game.out";
        testsupport::GameProcess game({"--headless", "--real-clock", "--data-dir", d.string()}, out);
        std::this_thread::sleep_for(std::chrono::duration<double>(lifetime));
        ASSERT_TRUE(game.Running()) << testsupport::ReadFile(out);
        const Clock::time_point killedAt = Clock::now();
        game.Signal(SIGKILL);
        ASSERT_EQ(game.Wait(10s), -SIGKILL);

        RunLog log = ReadRunLog(testsupport::ReadFile(d / "airport.log"));
        EXPECT_FALSE(log.troubled) << testsupport::ReadFile(d / "airport.log");
        if (run == longRun) EXPECT_TRUE(log.started) << "the start did not load";
        if (!fs::exists(d / "prefs.sqlite3")) {
            EXPECT_FALSE(log.started) << "a started game has its store";
            continue;
        }
        {
            engine::PreferenceStore store((d / "prefs.sqlite3").string());
            ASSERT_TRUE(store.ok()) << store.problem();
            EXPECT_FALSE(store.IntegrityProblem()) << *store.IntegrityProblem();
        }
        long long saved = SavedLifetimeEarnings(d);
        EXPECT_GE(saved, progress) << "the progress went backwards";
        if (log.lastSave) {
            EXPECT_EQ(saved, log.lastSavedEarnings) << "a save the game made is not in the store";
            auto lost = std::chrono::duration<double>(killedAt - *log.lastSave).count();
            EXPECT_LE(lost, GameController::kAutoSaveSeconds + 1.5) << "seconds of play since the last save";
        } else {
            EXPECT_FALSE(log.started) << "a started game saves at once";
        }
        progress = std::max(progress, saved);
    }
    EXPECT_GT(progress, progressBeforeLongRun) << "the long run's autosave kept its earnings";

    // And a last start runs to its end.
    auto last = testsupport::RunAirport("--headless --real-clock --frames 240 --data-dir " + Quote(d));
    EXPECT_EQ(last.status, 0) << last.output;
    EXPECT_TRUE(ReadRunLog(testsupport::ReadFile(d / "airport.log")).started);
    EXPECT_GE(SavedLifetimeEarnings(d), progress);
    fs::remove_all(d.parent_path());
}

}  // namespace
