// The shipped art and the desktop icon are exactly what our art generators write.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/RunCommand.h"

namespace {

TEST(ShippedArtTest, EverySvgIsWhatItsGeneratorWrites) {
    std::filesystem::path repo = std::filesystem::path(AIRPORT_SOURCE_DATA_DIR).parent_path();
    if (testsupport::RunCommand("command -v python3").status != 0) GTEST_SKIP() << "python3 is not installed";
    // The game's pictures in data/TexturesOnLoad/, and the icon of the package in packaging/icons/.
    for (const char* generator : {"tools/art/make_art.py", "tools/art/make_icon.py"}) {
        testsupport::CommandResult r = testsupport::RunCommand("python3 " + (repo / generator).string() + " --check");
        EXPECT_EQ(r.status, 0) << generator << ":\n" << r.output;
    }
}

}  // namespace
