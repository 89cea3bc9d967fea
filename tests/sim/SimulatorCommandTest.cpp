// The balance simulator as a designer runs it: `airport --simulate HOURS --player NAME --report
// FILE.csv`. The same seed and player give the same report; the report has its columns; bad
// options are refused before anything runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameLauncher.h"
#include "sim/BalanceReport.h"
#include "sim/ProgressBar.h"
#include "support/EngineFixture.h"
#include "support/GameProcess.h"
#include "support/RunCommand.h"
#include "support/SimReport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::RunAirport;
using testsupport::CsvFields;

// Checks the simulator from two sides. The fixture tests run the whole command through RunAirport
// and read back the files it wrote, while the SimulatorOptionsTest cases call
// GameLauncher::ParseArgs, ProgressBar and BalanceReport directly and play nothing. Simulate puts
// a report in the test's own folder under a short name, and Report and Milestones rebuild the two
// paths from that name, so two runs in one test need different names. Lines and CsvFields then cut
// the text into rows and columns for comparison.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream s(text);
    // getline drops the line break, and a break at the very end adds no empty entry: "a\nb\n"
    // gives two lines. The row counts below rely on this.
    for (std::string line; std::getline(s, line);) out.push_back(line);
    return out;
}

// The empty check is needed because find_first_not_of gives npos for an empty text too. A sign or
// a decimal point is refused, so "-5" and "1.5" are no digits.
bool Digits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

class SimulatorCommandTest : public testsupport::EngineFixture {
protected:
    /// Runs a simulation into `name`.csv in the test's folder; its output.
    testsupport::CommandResult Simulate(const std::string& args, const std::string& name) {
        const fs::path report = TempDir() / (name + ".csv");
        // The error stream is folded into the output, so a failing run's message shows up in the
        // assertion text.
        return RunAirport(args + " --report " + report.string() + " 2>&1");
    }
    fs::path Report(const std::string& name) { return TempDir() / (name + ".csv"); }
    // The command line names only the report; the milestone file is expected beside it, with
    // ".csv" turned into ".milestones.csv".
    fs::path Milestones(const std::string& name) { return TempDir() / (name + ".milestones.csv"); }
};

TEST_F(SimulatorCommandTest, TheSameSeedAndPlayerGiveTheSameReport) {
    const std::string args = "--simulate 0.2 --player ads --seed 7";
    const auto first = Simulate(args, "first"), second = Simulate(args, "second");
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(ReadFile(Report("first")), ReadFile(Report("second")));
    EXPECT_EQ(ReadFile(Milestones("first")), ReadFile(Milestones("second")));
    // 0.2 hours are 12 minutes with one row each, and the header makes 13.
    EXPECT_EQ(Lines(ReadFile(Report("first"))).size(), 13u) << "the header and twelve minutes";
    // The printed table is the same too; only the wall time on the first line differs.
    const auto a = Lines(first.output), b = Lines(second.output);
    // Must stop the test on a mismatch, because the loop below indexes b by a's size.
    ASSERT_EQ(a.size(), b.size());
    // Starts at 1 to pass over the wall time. Lines that begin with "Report: " are passed over as
    // well, since the two runs were given different file names; rfind from position 0 matches only
    // at the start of a line.
    for (std::size_t i = 1; i < a.size(); ++i)
        if (a[i].rfind("Report: ", 0) != 0) EXPECT_EQ(a[i], b[i]);
}

TEST_F(SimulatorCommandTest, AScreenshotShowsTheSimulatedGamesLastFrame) {
    const fs::path shot = TempDir() / "played.png";
    const auto r = RunAirport("--simulate 0.05 --player greedy --screenshot " + shot.string() + " --size 270x480 2>&1");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string png = ReadFile(shot);
    // Stops here on a short file, because substr(1, 3) throws when the text is empty.
    ASSERT_GT(png.size(), 1000u) << "a picture, not an empty file";
    // A PNG file opens with one byte that is no letter, then the letters "PNG", hence the offset
    // of 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Nothing creates no/such/dir, so the write has to fail. The status is 1 for a run that
    // failed, where refused options give 2.
    const auto bad = RunAirport("--simulate 0.05 --player greedy --screenshot " + (TempDir() / "no/such/dir/x.png").string() + " 2>&1");
    EXPECT_EQ(bad.status, 1) << "a picture that cannot be written fails the run: " << bad.output;
}

TEST_F(SimulatorCommandTest, TheReportIsTheSameWhetherTheLastFrameIsDrawnOrNot) {
    // Without a screenshot nothing is drawn, and what is only ever seen is not worked out: the game
    // must play the same for it, minute by minute.
    const std::string args = "--simulate 0.2 --player greedy --seed 11";
    const auto plain = Simulate(args, "plain");
    // The picture options travel inside args, ahead of the --report that Simulate appends, so the
    // two runs differ only in the screenshot and the file name.
    const auto drawn = Simulate(args + " --screenshot " + (TempDir() / "last.png").string() + " --size 270x480", "drawn");
    ASSERT_EQ(plain.status, 0) << plain.output;
    ASSERT_EQ(drawn.status, 0) << drawn.output;
    EXPECT_EQ(ReadFile(Report("plain")), ReadFile(Report("drawn")));
    EXPECT_EQ(ReadFile(Milestones("plain")), ReadFile(Milestones("drawn")));
}

TEST_F(SimulatorCommandTest, TheReportHasARowAMinuteWithItsColumnsAndTheMilestonesBeside) {
    const auto run = Simulate("--simulate 0.1 --player greedy", "r");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto rows = Lines(ReadFile(Report("r")));
    // 0.1 hours are 6 minutes: six rows and the header.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0],
              "minute,money,level,experience,cities,towers,airline_steps,planes,boosts,resets,money_per_minute,multiplier,city,purchases");
    // The literal above pins the file format; this pins Columns() to the same names, as the checks
    // below use it for the count and the messages.
    EXPECT_EQ(CsvFields(rows[0]), BalanceReport::Columns());
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto f = CsvFields(rows[i]);
        // Stops on a short row, since fields up to index 13 are read below.
        ASSERT_EQ(f.size(), BalanceReport::Columns().size()) << rows[i];
        // The header is row 0, so row i is minute i and minutes count from 1.
        EXPECT_EQ(f[0], std::to_string(i));
        // Column 12 is the city name, the one column that holds no number.
        for (std::size_t k = 0; k < f.size(); ++k)
            if (k != 12) EXPECT_TRUE(Digits(f[k])) << BalanceReport::Columns()[k] << " in " << rows[i];
        EXPECT_EQ(f[4], "1") << "one city";
        EXPECT_EQ(f[9], "0") << "no reset";
        // The multiplier is a percentage, so 100 leaves the income as it is.
        EXPECT_EQ(f[11], "100") << "no multiplier yet";
        EXPECT_EQ(f[12], "Map0");
        EXPECT_NE(f[10], "0") << "planes earn every minute";
        // Purchases are a running total: they may stand still but not fall. Row 1 is left out
        // because the row before it is the header, and stoi would throw on "purchases".
        if (i > 1) EXPECT_GE(std::stoi(f[13]), std::stoi(CsvFields(rows[i - 1])[13])) << "the greedy player keeps buying";
    }
    const auto marks = Lines(ReadFile(Milestones("r")));
    ASSERT_GE(marks.size(), 3u);
    EXPECT_EQ(marks[0], "seconds,time,level,money,milestone");
    // The comma and the line break pin the milestone as the whole last field of its row.
    EXPECT_NE(ReadFile(Milestones("r")).find(",first upgrade\n"), std::string::npos);
    EXPECT_NE(run.output.find("  first upgrade"), std::string::npos) << "the milestone table is printed";
    EXPECT_NE(run.output.find("The greedy player"), std::string::npos);
}

TEST_F(SimulatorCommandTest, AReportThatCannotBeWrittenStopsTheRunBeforeItPlays) {
    const auto run = RunAirport("--simulate 100 --player idle --report " + (TempDir() / "missing" / "r.csv").string() + " 2>&1");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("cannot write"), std::string::npos) << run.output;
    // A run that plays prints "The ... player", as the greedy run above does, so its absence shows
    // that the file was tried first.
    EXPECT_EQ(run.output.find("The idle player"), std::string::npos) << "nothing was played";
}

TEST(SimulatorOptionsTest, BadOptionsAreRefused) {
    // Each list breaks one rule: hours that are missing, zero, negative, too large or followed by
    // other text; a player that is missing or unknown; an empty file name; a companion option
    // without --simulate; or an option that does not go with a simulation. "nan" has its own cases
    // because it can parse as a number and yet compares false with every limit.
    const std::vector<std::vector<std::string>> bad = {
        {"--simulate"},
        {"--simulate", "0", "--player", "greedy"},
        {"--simulate", "-2", "--player", "greedy"},
        {"--simulate", "ten", "--player", "greedy"},
        {"--simulate", "2h", "--player", "greedy"},
        {"--simulate", "20000", "--player", "greedy"},
        {"--simulate", "nan", "--player", "greedy"},
        {"--simulate", "1"},
        {"--simulate", "1", "--player", "nobody"},
        {"--simulate", "1", "--player"},
        {"--player", "greedy"},
        {"--report", "r.csv"},
        {"--simulate", "1", "--player", "greedy", "--report", ""},
        {"--simulate", "1", "--player", "greedy", "--data-dir", "/tmp/x"},
        {"--simulate", "1", "--player", "greedy", "--frames", "10"},
        {"--simulate", "1", "--player", "greedy", "--screenshot", ""},
        {"--simulate", "1", "--player", "greedy", "--export-save", "s.json"},
        {"--simulate", "1", "--player", "ads", "--video-seconds"},
        {"--simulate", "1", "--player", "ads", "--video-seconds", "-1"},
        {"--simulate", "1", "--player", "ads", "--video-seconds", "601"},
        {"--simulate", "1", "--player", "ads", "--video-seconds", "30s"},
        {"--simulate", "1", "--player", "ads", "--video-seconds", "nan"},
        {"--video-seconds", "30"},
    };
    // Copied by value so that the program name can go in front, where ParseArgs expects it,
    // without changing the table. After that args[1] is the first option.
    for (auto args : bad) {
        args.insert(args.begin(), "airport");
        std::ostringstream out, err;
        int code = 0;
        EXPECT_FALSE(GameLauncher::ParseArgs(args, out, err, code)) << args[1] << " " << (args.size() > 2 ? args[2] : "");
        EXPECT_EQ(code, 2);
        EXPECT_NE(err.str().find("airport: "), std::string::npos);
    }
    std::ostringstream out, err;
    int code = 0;
    auto ok = GameLauncher::ParseArgs({"airport", "--simulate", "1.5", "--player", "prestige", "--report", "r.csv", "--seed", "3"}, out, err, code);
    ASSERT_TRUE(ok) << err.str();
    EXPECT_DOUBLE_EQ(ok->simulateHours, 1.5);
    EXPECT_EQ(ok->player, "prestige");
    EXPECT_EQ(ok->report, "r.csv");
    // A negative value can stand for "not given" because "-1" on the command line is refused
    // above.
    EXPECT_LT(ok->videoSeconds, 0.0) << "not given: the simulator's own default";
    ok = GameLauncher::ParseArgs({"airport", "--simulate", "1", "--player", "ads", "--video-seconds", "5"}, out, err, code);
    ASSERT_TRUE(ok) << err.str();
    EXPECT_DOUBLE_EQ(ok->videoSeconds, 5.0);
}

TEST(SimulatorOptionsTest, TheProgressBarFillsWithTheGameTime) {
    EXPECT_EQ(ProgressBar::Bar(0, 3600), "[..............................]   0%");
    // The bar has 30 cells: 1800 of 3600 seconds fill 15 of them.
    EXPECT_EQ(ProgressBar::Bar(1800, 3600), "[###############...............]  50%");
    EXPECT_EQ(ProgressBar::Bar(4000, 3600), "[##############################] 100%") << "never past the end";
    // A total of zero counts as finished instead of being divided by.
    EXPECT_EQ(ProgressBar::Bar(5, 0), "[##############################] 100%");
}

TEST(SimulatorOptionsTest, TheMilestonesGoBesideTheReport) {
    EXPECT_EQ(BalanceReport::MilestonePath("r.csv"), "r.milestones.csv");
    // Only the ending of the file name is replaced; the dot in the folder "b.c" is left alone.
    EXPECT_EQ(BalanceReport::MilestonePath("/a/b.c/report.csv"), "/a/b.c/report.milestones.csv");
    EXPECT_EQ(BalanceReport::MilestonePath("report"), "report.milestones.csv");
    // A name that is nothing but ".csv" has no ending to replace, so the suffix is added to the
    // whole of it.
    EXPECT_EQ(BalanceReport::MilestonePath(".csv"), ".csv.milestones.csv");
}

}  // namespace

TEST(SimulatorOptionsTest, TheMultiplierColumnKeepsHugeMultipliers) {
    // A player resetting for a week holds multipliers far past any integer type.
    const struct {
        // In percent: 18000 is 180 times the income, and 1.5e26 is far above the 9.2e18 or so that
        // a signed 64-bit integer can hold.
        float percent;
        const char* shown;
    } cases[] = {{100.0f, "100"}, {18000.0f, "18000"}, {112.5f, "112.5"}, {1.5e26f, "1.5e+26"}, {1e32f, "1e+32"}};
    for (const auto& c : cases) {
        MinuteRow row;
        row.game.multiplier = c.percent;
        // Column 11 is the multiplier. The other fields of the row keep their defaults, and at()
        // throws if the line comes out too short.
        EXPECT_EQ(CsvFields(BalanceReport::RowLine(row)).at(11), c.shown);
    }
}
