// The data folder's log keeps the previous file and never grows past its bound.
#include <gtest/gtest.h>

#include <spdlog/logger.h>

#include <fstream>
#include <memory>

#include "engine/LogFileSink.h"
#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace {

// Checks with real files what the log sink does to an earlier log when it opens and how it rolls
// over while writing. The first test writes through an spdlog logger; the second just constructs
// the sink, since the earlier file is moved aside at that point.
class LogFileSinkTest : public testsupport::EngineFixture {};

TEST_F(LogFileSinkTest, OpeningKeepsTheEarlierFileAndTheSizeStaysBounded) {
    auto file = TempDir() / "airport.log";
    {
        std::ofstream(file) << "the crashed run\n";
        std::ofstream(file.string() + ".1") << "the run before it\n";  // replaced
    }
    constexpr std::size_t kMax = 2000;
    auto sink = std::make_shared<engine::LogFileSink>(file.string(), kMax);
    spdlog::logger logger("bounded", sink);
    logger.set_pattern("%v");
    EXPECT_EQ(testsupport::ReadFile(file.string() + ".1"), "the crashed run\n");

    // A line is 27 characters and a newline, so 500 of them make 14000 bytes, seven times the
    // bound, and the file has to roll over repeatedly.
    for (int i = 0; i < 500; ++i) logger.info("line {:04d} of a long session", i);
    logger.flush();
    auto size = std::filesystem::file_size(file);
    auto kept = std::filesystem::file_size(file.string() + ".1");
    EXPECT_LE(size, kMax);
    EXPECT_LE(kept, kMax);
    EXPECT_GT(kept, kMax / 2) << "the earlier part moved aside when the bound was reached";
    // The newest lines are in the file, the ones just before them in the kept one.
    std::string now = testsupport::ReadFile(file);
    EXPECT_NE(now.find("line 0499 of a long session\n"), std::string::npos);
    // Two files of at most 2000 bytes hold about 142 lines, so the first line must be gone.
    EXPECT_EQ(testsupport::ReadFile(file.string() + ".1").find("line 0000"), std::string::npos);
}

TEST_F(LogFileSinkTest, AnEmptyEarlierFileIsNotKept) {
    auto file = TempDir() / "airport.log";
    std::ofstream(file).close();
    std::ofstream(file.string() + ".1") << "older\n";
    engine::LogFileSink sink(file.string());
    EXPECT_EQ(testsupport::ReadFile(file.string() + ".1"), "older\n");
}

}  // namespace
