// A short headless game with both analytics clients on: the events land in analytics.jsonl in
// the data folder, and the secret key of client B is nowhere in that folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;

// A distinctive text that occurs in none of the other parameters, so finding it in a file or in
// the output means the key itself was written there.
constexpr const char* kSecret = "S3cr3t-Key-7781-do-not-store";

// What one run leaves behind. The folder stays on disk for the test to search, and the test has to
// remove it.
struct HeadlessRun {
    fs::path dir;
    std::vector<nlohmann::json> lines;
    std::string output;
};

HeadlessRun PlayHeadless(const std::string& params, int frames) {
    std::random_device rd;
    HeadlessRun run;
    run.dir = fs::temp_directory_path() / ("airport-analytics-" + std::to_string(rd()));
    fs::create_directories(run.dir);
    // The parameters hold the secret, so they lie beside the run's folder and not in it; inside,
    // the search through that folder would find them.
    const fs::path paramsFile = run.dir.parent_path() / (run.dir.filename().string() + "-params.json");
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // game reads it.
    std::ofstream(paramsFile) << params;
    const fs::path data = run.dir / "data";
    testsupport::CommandResult r = testsupport::RunAirport("--headless --frames " + std::to_string(frames) + " --seed 5 --data-dir " +
                                                           data.string() + " --native-params " + paramsFile.string());
    // An ASSERT cannot be used here because it returns without a value, so a failed run still goes
    // on to read its record.
    EXPECT_EQ(r.status, 0) << r.output;
    run.output = r.output;
    // When the file is missing the loop reads nothing and lines stays empty, which the test with
    // analytics off relies on.
    std::ifstream in(data / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) run.lines.push_back(nlohmann::json::parse(line));
    fs::remove(paramsFile);
    return run;
}

TEST(AnalyticsRecordTest, AHeadlessGameRecordsBothClientsAndNeverTheSecret) {
    const std::string params = std::string(R"({"isUseUmeng":1,"umengAppkey":"app-key-1","umengChannel":"desktop-test",)") +
                               R"("isUseGameAnalytics":1,"gameAnalyticsGamekey":"game-key-1","gameAnalyticsSecretkey":")" + kSecret +
                               R"(","isCommonLog":1})";
    // 2400 frames at 60 a second are forty seconds of play, time enough for a timed offer.
    HeadlessRun run = PlayHeadless(params, 2400);
    // Four start events and at least one later one; the fixed indexes and begin() + 4 below need
    // them to exist.
    ASSERT_GE(run.lines.size(), 5u) << run.output;

    std::vector<std::string> events;
    for (const auto& l : run.lines) {
        EXPECT_EQ(l.at("time").get<std::string>().size(), 24u) << l;
        events.push_back(l.at("client").get<std::string>() + " " + l.at("event").get<std::string>());
    }
    // The first four are compared in order, so a change in the order in which the clients start
    // shows up here.
    const std::vector<std::string> start(events.begin(), events.begin() + 4);
    EXPECT_EQ(start, (std::vector<std::string>{"A start", "B initialize", "B customDimension01", "A levelStart"}));
    EXPECT_EQ(run.lines[0].at("appKey"), "app-key-1");
    EXPECT_EQ(run.lines[0].at("channel"), "desktop-test");
    EXPECT_EQ(run.lines[1].at("gameKey"), "game-key-1");
    // The record says only that a secret was given, never its text.
    EXPECT_EQ(run.lines[1].at("secretKeyGiven"), true);
    EXPECT_EQ(run.lines[2].at("value"), "newPlayer");
    EXPECT_EQ(run.lines[3].at("level"), "Level-1") << "a new game reports its first level";
    bool designEvent = false;
    // Starts after the four start events already checked.
    for (std::size_t i = 4; i < run.lines.size(); ++i) designEvent = designEvent || events[i] == "B designEvent";
    EXPECT_TRUE(designEvent) << "the timed offers send design events within forty seconds";

    EXPECT_EQ(run.output.find(kSecret), std::string::npos);
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(run.dir)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        EXPECT_EQ(testsupport::ReadFile(entry.path()).find(kSecret), std::string::npos) << entry.path();
    }
    // Guards the search above, which would also succeed on an empty folder.
    EXPECT_GE(files, 3) << "the log, the preferences and the analytics record";
    fs::remove_all(run.dir);
}

TEST(AnalyticsRecordTest, WithAnalyticsOffNothingIsRecorded) {
    // Both 0 and 2 count as off here, and a secret key alone does not switch client B on.
    HeadlessRun run = PlayHeadless(R"({"isUseUmeng":0,"isUseGameAnalytics":2,"gameAnalyticsSecretkey":"x"})", 600);
    EXPECT_TRUE(run.lines.empty());
    // An empty file would also give no lines, so its absence is checked separately.
    EXPECT_FALSE(fs::exists(run.dir / "data" / "analytics.jsonl"));
    fs::remove_all(run.dir);
}

}  // namespace
