// The random player as the command line runs it: a few seeds for a few game minutes play through
// with every check passing, the same seed plays the same run, and options it cannot honour are
// refused.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "sim/ChaosSimulation.h"
#include "support/RunCommand.h"

namespace {

using testsupport::RunAirport;

/// The output without the wall time, the only part that differs between two runs.
std::string WithoutWallTime(const std::string& output) { return std::regex_replace(output, std::regex(" in [0-9.]+ s,"), ","); }

TEST(ChaosCommandTest, AFewSeedsPlaySixGameMinutesWithNothingBroken) {
    // Seeds that quit, kill and restart the game and lose the focus within the six minutes.
    for (const char* seed : {"6", "10", "19", "22"}) {
        const auto r = RunAirport("--simulate 0.1 --player chaos --seed " + std::string(seed) + " 2>&1");
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("The chaos player, seed " + std::string(seed) + ": 0:06:00 of game time"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("nothing broke"), std::string::npos) << r.output;
    }
}

TEST(ChaosCommandTest, TheSameSeedPlaysTheSameRun) {
    const std::string args = "--simulate 0.2 --player chaos --seed 1 2>&1";
    const auto first = RunAirport(args), second = RunAirport(args);
    EXPECT_EQ(first.status, second.status);
    EXPECT_EQ(WithoutWallTime(first.output), WithoutWallTime(second.output));
    // A fault's report says how to play the run again.
    if (first.status == ChaosSimulation::kFaultFound) {
        EXPECT_NE(first.output.find("The chaos player, seed 1: a fault at "), std::string::npos) << first.output;
        EXPECT_NE(first.output.find("\nThe last actions:\n"), std::string::npos) << first.output;
        EXPECT_NE(first.output.find("Replay: airport --simulate 0.2 --player chaos --seed 1\n"), std::string::npos) << first.output;
    } else {
        EXPECT_EQ(first.status, 0) << first.output;
    }
}

TEST(ChaosCommandTest, NoReportAndNoScreenshot) {
    for (const char* extra : {"--report /tmp/never.csv", "--screenshot /tmp/never.png"}) {
        const auto r = RunAirport("--simulate 0.1 --player chaos " + std::string(extra) + " 2>&1");
        EXPECT_EQ(r.status, 2) << extra << ": " << r.output;
        EXPECT_NE(r.output.find("the chaos player writes no report and no screenshot"), std::string::npos) << r.output;
    }
}

}  // namespace
