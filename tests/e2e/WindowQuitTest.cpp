// The real game in a window under a virtual X server, ended by each quit signal: it saves and exits
// 0, as on any other way out.
#include <gtest/gtest.h>

#include <signal.h>

#include <thread>

#include "support/ChildProcess.h"
#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(WindowQuitTest, EachQuitSignalSavesAWindowedGame) {
    for (const char* tool : {"Xvfb", "xdotool"})
        if (!testsupport::OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    fs::path dir = testsupport::FreshFolder("airport-e2e-quit");
    testsupport::VirtualDisplay x((dir / "xvfb.log").string());
    ASSERT_TRUE(x.ok()) << "Xvfb did not start";
    const std::string display = x.name();

    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        fs::path data = dir / ("save" + std::to_string(signal));
        testsupport::GameProcess game({"--data-dir", data.string(), "--size", "540x960"}, dir / "game.out",
                                      {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software"});
        // Started, and its first save done: the game is in its frame loop.
        ASSERT_TRUE(testsupport::WaitForText(data / "airport.log", "progress saved", 120s)) << testsupport::ReadFile(dir / "game.out");
        game.Signal(signal);
        EXPECT_EQ(game.Wait(20s), 0) << testsupport::ReadFile(dir / "game.out");
        std::string log = testsupport::ReadFile(data / "airport.log");
        auto received = log.find(" received: the game saves and quits");
        ASSERT_NE(received, std::string::npos) << log;
        EXPECT_NE(log.find("progress saved", received), std::string::npos) << log;
    }
    fs::remove_all(dir);
}

}  // namespace
