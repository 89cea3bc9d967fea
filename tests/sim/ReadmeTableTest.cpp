// The README's milestone table says what the game does: each player's first game hour, played with
// the shipped seed as `airport --simulate` plays it, reaches the milestones the table dates within
// that hour at exactly those times, and none of those it dates later or never.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/RunCommand.h"
#include "support/SimReport.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kPlayers = {"idle", "greedy", "ads", "prestige"};
constexpr long kHour = 3600;
constexpr long kNever = -1;

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream s(line);
    std::string cell;
    std::getline(s, cell, '|');  // before the first bar
    while (std::getline(s, cell, '|')) {
        const auto a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
        out.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
    }
    if (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

/// A row of the table: the milestone and, per player, its time in seconds (kNever for "—").
struct Row {
    std::string milestone;
    std::map<std::string, long> seconds;
};

/// The rows of the README's milestone table that name a milestone of the simulator.
std::vector<Row> ReadmeRows() {
    std::ifstream in(fs::path(AIRPORT_SOURCE_DATA_DIR).parent_path() / "README.md");
    const std::regex milestone(R"(first upgrade|money \S+|level \d+|Map\d+ (unlocked|tower \d|Airline at max|every plane)|reset \d+|end of the content)");
    const std::regex time(R"((\d+):(\d\d):(\d\d)\b.*)");
    std::vector<Row> rows;
    bool inTable = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("| milestone | idle | greedy | ads | prestige |", 0) == 0) {
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        if (line.rfind("|", 0) != 0) break;
        const auto cells = Cells(line);
        if (cells.size() != 1 + kPlayers.size()) continue;
        std::string name = cells[0].substr(0, cells[0].find(" ("));
        if (!std::regex_match(name, milestone)) continue;
        Row row{name, {}};
        for (std::size_t p = 0; p < kPlayers.size(); ++p) {
            std::smatch m;
            const std::string& cell = cells[p + 1];
            if (std::regex_match(cell, m, time))
                row.seconds[kPlayers[p]] = std::stol(m[1]) * 3600 + std::stol(m[2]) * 60 + std::stol(m[3]);
            else
                row.seconds[kPlayers[p]] = cell.rfind("—", 0) == 0 ? kNever : -2;
            EXPECT_NE(row.seconds[kPlayers[p]], -2) << name << ", " << kPlayers[p] << ": \"" << cell << "\" is no time";
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

class ReadmeTableTest : public testsupport::EngineFixture {
protected:
    /// The milestones of the player's first game hour, by name: the first time, in whole seconds.
    std::map<std::string, long> FirstHour(const std::string& player) {
        const fs::path report = TempDir() / (player + ".csv");
        const auto run = testsupport::RunAirport("--simulate 1 --player " + player + " --report " + report.string() + " 2>&1");
        EXPECT_EQ(run.status, 0) << run.output;
        return testsupport::ReadMilestones(TempDir() / (player + ".milestones.csv"));
    }
};

TEST_F(ReadmeTableTest, TheFirstHourOfEachPlayerIsWhatTheReadmeTableSays) {
    const std::vector<Row> rows = ReadmeRows();
    ASSERT_GE(rows.size(), 10u) << "the README's milestone table was not found";
    for (const std::string& player : kPlayers) {
        SCOPED_TRACE(player);
        const auto reached = FirstHour(player);
        int dated = 0;
        for (const Row& row : rows) {
            const long want = row.seconds.at(player);
            const auto it = reached.find(row.milestone);
            if (want != kNever && want <= kHour) {
                ++dated;
                ASSERT_NE(it, reached.end()) << row.milestone << " is dated in the README but not reached in the first hour";
                EXPECT_EQ(it->second, want) << row.milestone << ": regenerate the README's table (scripts/plot-balance)";
            } else {
                EXPECT_EQ(it, reached.end()) << row.milestone << " came at " << (it == reached.end() ? 0 : it->second)
                                             << " s, within the hour, but the README dates it later or never";
            }
        }
        if (player != "idle") EXPECT_GE(dated, 4) << "the table dates the player's first hour";
    }
}

}  // namespace
