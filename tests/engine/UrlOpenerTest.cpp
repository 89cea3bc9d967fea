// The address opener hands an allowed address to xdg-open as one argument, with no shell between:
// a stand-in xdg-open on the PATH records what it was given.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/UrlOpener.h"
#include "support/RecordingUrlOpener.h"

namespace {

namespace fs = std::filesystem;

using testsupport::RecordingUrlOpener;

// Checks the opener in two stages: first which addresses get through to an installed recorder,
// then how the real launcher passes an accepted address to a program found on the PATH. The second
// test replaces that program with a script and compares the script's record with the address, byte
// for byte.
TEST(UrlOpenerTest, OnlyWebAndMailAddressesAreOpened) {
    std::vector<std::string> opened;
    engine::UrlOpener::Install(std::make_unique<RecordingUrlOpener>(&opened));
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.com/privacy", true}, {"HTTP://example.com", true}, {"mailto:a@example.com", true},
        {"https://", false},  {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
        {"https://example.com/a b", false}, {"https://example.com/\n--help", false}, {"-https://example.com", false},
        {"", false},
    };
    for (const Case& c : cases) {
        opened.clear();
        EXPECT_EQ(engine::UrlOpener::Open(c.url), c.allowed) << c.url;
        EXPECT_EQ(opened.size(), c.allowed ? 1u : 0u) << c.url;
    }
    // The recorder points at the local vector, so it is taken out before that vector goes out of
    // scope.
    engine::UrlOpener::Install(nullptr);
}

TEST(UrlOpenerTest, XdgOpenGetsTheAddressAsOneArgumentAndNoShellRunsIt) {
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("airport-open-" + std::to_string(rd()));
    fs::create_directories(dir);
    const fs::path record = dir / "args";
    {
        std::ofstream script(dir / "xdg-open");
        // The script writes the argument count and then each argument on its own line, so an
        // address split in two would start the record with 2.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    // A shell would act on the semicolon, the substitutions and the pipe, and its touch would
    // create the file "pwned". Passed as a plain argument, the text arrives unexpanded.
    const std::string url = "https://example.com/a;touch${IFS}" + (dir / "pwned").string() + "&b=$(id)`id`|x";
    engine::XdgUrlOpener opener;
    ASSERT_TRUE(engine::UrlOpener::IsAllowed(url));
    ASSERT_TRUE(opener.Launch(url));
    setenv("PATH", oldPath.c_str(), 1);
    for (int i = 0; i < 200 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The redirection creates the record before printf fills it, so its existence alone does not
    // mean it is complete.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(record);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    fs::remove_all(dir);
}

}  // namespace
