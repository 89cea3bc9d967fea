// The shipped art is exactly what our art generator writes.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/RunCommand.h"

namespace {

TEST(ShippedArtTest, EverySvgIsWhatTheGeneratorWrites) {
    std::filesystem::path repo = std::filesystem::path(AIRPORT_SOURCE_DATA_DIR).parent_path();
    if (testsupport::RunCommand("command -v python3").status != 0) GTEST_SKIP() << "python3 is not installed";
    testsupport::CommandResult r = testsupport::RunCommand("python3 " + (repo / "tools/art/make_art.py").string() + " --check");
    EXPECT_EQ(r.status, 0) << r.output;
}

}  // namespace
