// The log of the previous run survives the next start as airport.log.1.
#include <gtest/gtest.h>

#include "PlayedFolder.h"

namespace {

using namespace apptest;

// Starts the game three times on one data folder and collects airport.log after each run, to
// compare it with what the following start leaves.
TEST(KeptLogTest, TheNextStartKeepsThePreviousLog) {
    fs::path d = testsupport::FreshFolder("airport-log") / "data";
    std::vector<std::string> logs;
    for (int run = 0; run < 3; ++run) {
        auto r = testsupport::RunAirport("--headless --frames 300 --seed " + std::to_string(run) + " --data-dir " + Quote(d));
        ASSERT_EQ(r.status, 0) << r.output;
        logs.push_back(testsupport::ReadFile(d / "airport.log"));
        EXPECT_NE(logs.back().find("game started in"), std::string::npos);
        // After run 2 the kept file must equal logs[1], so the copy of run 0 has been replaced by
        // then.
        if (run > 0) EXPECT_EQ(testsupport::ReadFile(d / "airport.log.1"), logs[static_cast<std::size_t>(run) - 1]) << "run " << run;
    }
    EXPECT_FALSE(fs::exists(d / "airport.log.2")) << "only one earlier log is kept";
    fs::remove_all(d.parent_path());
}

}  // namespace
