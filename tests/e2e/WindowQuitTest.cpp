// The real game in a window under a virtual X server, ended by each quit signal: it saves and exits
// 0, as on any other way out.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <thread>

#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool OnPath(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

TEST(WindowQuitTest, EachQuitSignalSavesAWindowedGame) {
    for (const char* tool : {"Xvfb", "xdotool"})
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
    fs::path dir = testsupport::FreshFolder("airport-e2e-quit");
    std::random_device rd;
    std::string display = ":" + std::to_string(500 + static_cast<int>(rd() % 400));
    std::string xvfbCommand = "exec Xvfb " + display + " -screen 0 720x1100x24 -nolisten tcp >" + (dir / "xvfb.log").string() + " 2>&1";
    pid_t server = fork();
    if (server == 0) {
        execl("/bin/sh", "sh", "-c", xvfbCommand.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    bool up = false;
    for (int i = 0; i < 100 && !up; ++i) {
        std::this_thread::sleep_for(50ms);
        up = std::system(("DISPLAY=" + display + " xdotool getdisplaygeometry >/dev/null 2>&1").c_str()) == 0;
    }
    ASSERT_TRUE(up) << "Xvfb did not start";

    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        fs::path data = dir / ("save" + std::to_string(signal));
        testsupport::GameProcess game({"--data-dir", data.string(), "--size", "540x960"}, dir / "game.out",
                                      {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software"});
        ASSERT_TRUE(testsupport::WaitForText(data / "airport.log", "game started in", 30s)) << testsupport::ReadFile(dir / "game.out");
        std::this_thread::sleep_for(500ms);
        game.Signal(signal);
        EXPECT_EQ(game.Wait(20s), 0) << testsupport::ReadFile(dir / "game.out");
        std::string log = testsupport::ReadFile(data / "airport.log");
        auto received = log.find(" received: the game saves and quits");
        ASSERT_NE(received, std::string::npos) << log;
        EXPECT_NE(log.find("progress saved", received), std::string::npos) << log;
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    fs::remove_all(dir);
}

}  // namespace
