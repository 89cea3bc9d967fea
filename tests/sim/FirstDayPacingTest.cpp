// The first game day of the shipped tables keeps the pacing they were tuned for, played by the
// greedy player as `airport --simulate` plays it: the second city in one to two hours, the fourth
// within the day, and never more than twenty minutes without something to buy. A change of
// prices, levels or lines that brings back a long wait fails here, not in a player's evening.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/RunCommand.h"
#include "support/SimReport.h"

namespace {

namespace fs = std::filesystem;

using testsupport::CsvFields;

class FirstDayPacingTest : public testsupport::EngineFixture {};

TEST_F(FirstDayPacingTest, TheGreedyPlayerNeverWaitsLongForAPurchaseAndReachesTheFourthCity) {
    const fs::path report = TempDir() / "greedy.csv";
    const auto run = testsupport::RunAirport("--simulate 24 --player greedy --report " + report.string() + " 2>&1");
    ASSERT_EQ(run.status, 0) << run.output;

    // The longest stretch of whole minutes in which the purchase count did not move.
    std::ifstream rows(report);
    std::string line;
    std::getline(rows, line);
    const auto header = CsvFields(line);
    std::size_t minuteCol = header.size(), purchasesCol = header.size();
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == "minute") minuteCol = i;
        if (header[i] == "purchases") purchasesCol = i;
    }
    ASSERT_LT(minuteCol, header.size());
    ASSERT_LT(purchasesCol, header.size());
    int lastBuy = 0, bought = 0, longest = 0, longestFrom = 0, minutes = 0;
    while (std::getline(rows, line)) {
        const auto f = CsvFields(line);
        ASSERT_GT(f.size(), purchasesCol) << line;
        const int minute = std::stoi(f[minuteCol]), count = std::stoi(f[purchasesCol]);
        minutes = minute;
        if (count == bought) continue;
        if (minute - lastBuy > longest) longest = minute - lastBuy, longestFrom = lastBuy;
        lastBuy = minute;
        bought = count;
    }
    ASSERT_EQ(minutes, 24 * 60) << "the report covers the day";
    EXPECT_LE(longest, 20) << "no purchase from minute " << longestFrom << " for " << longest << " minutes";
    EXPECT_GT(bought, 200) << "purchases in the day";

    std::map<std::string, long> reached = testsupport::ReadMilestones(TempDir() / "greedy.milestones.csv");
    ASSERT_TRUE(reached.count("Map1 unlocked")) << "the second city never opened";
    EXPECT_GE(reached["Map1 unlocked"], 3600);
    EXPECT_LE(reached["Map1 unlocked"], 2 * 3600);
    EXPECT_TRUE(reached.count("Map3 unlocked")) << "the fourth city opens within the first day";
    EXPECT_FALSE(reached.count("Map4 unlocked")) << "the fifth city waits for the second day";
}

}  // namespace
