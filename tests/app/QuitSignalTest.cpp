// SIGTERM, SIGINT and SIGHUP end a game the ordinary way: the frame loop stops, the progress is
// saved, and the process exits 0.
#include <gtest/gtest.h>

#include <signal.h>

#include <regex>
#include <thread>

#include "PlayedFolder.h"

namespace {

using namespace apptest;
using namespace std::chrono_literals;

/// The lifetime earnings of the last "progress saved" line of a log, -1 without one.
long long LastSavedInLog(const std::string& log) {
    static const std::regex line("progress saved: level \\d+, lifetime earnings (\\d+)");
    long long last = -1;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it) last = std::stoll((*it)[1]);
    return last;
}

TEST(QuitSignalTest, EachQuitSignalSavesThroughTheMainLoop) {
    struct SignalCase {
        int signal;
        const char* name;
    };
    const SignalCase cases[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
    for (const SignalCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path d = testsupport::FreshFolder("airport-signal") / "data";
        fs::path out = d.parent_path() / "game.out";
        // Unpaced headless frames: a second of wall time is many seconds of play.
        testsupport::GameProcess game({"--headless", "--data-dir", d.string()}, out);
        // A save with earnings in it: the quit's save must hold more than the start's.
        ASSERT_TRUE(testsupport::WaitForLine(d / "airport.log", [](const std::string& line) {
            return line.find("progress saved") != std::string::npos && line.find("lifetime earnings 0") == std::string::npos;
        }, 120s)) << testsupport::ReadFile(out);
        game.Signal(c.signal);
        EXPECT_EQ(game.Wait(30s), 0) << testsupport::ReadFile(out);

        std::string log = testsupport::ReadFile(d / "airport.log");
        auto received = log.find(std::string(c.name) + " received: the game saves and quits");
        ASSERT_NE(received, std::string::npos) << log;
        // The quit's save comes after the signal and is what the store holds.
        long long saved = LastSavedInLog(log.substr(received));
        EXPECT_GT(saved, 0) << log.substr(received);
        EXPECT_EQ(SavedLifetimeEarnings(d), saved);
        EXPECT_FALSE(StoreValue(d, "GatherImdex").empty()) << "the leave time is saved on quit";
        fs::remove_all(d.parent_path());
    }
}

}  // namespace
