// The real game in a real window under a virtual X server: a mouse drag moves the view.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using testsupport::OnPath;
using testsupport::Shell;

// Fraction of pixels that differ clearly between two screenshots of the same size.
double Difference(const fs::path& a, const fs::path& b) {
    SDL_Surface* sa = IMG_Load(a.c_str());
    SDL_Surface* sb = IMG_Load(b.c_str());
    double diff = -1.0;
    if (sa && sb && sa->w == sb->w && sa->h == sb->h) {
        SDL_Surface* ca = SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* cb = SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_RGBA32, 0);
        long differing = 0;
        for (int y = 0; y < ca->h; ++y) {
            auto* ra = static_cast<Uint8*>(ca->pixels) + y * ca->pitch;
            auto* rb = static_cast<Uint8*>(cb->pixels) + y * cb->pitch;
            for (int x = 0; x < ca->w * 4; x += 4) {
                int d = std::abs(ra[x] - rb[x]) + std::abs(ra[x + 1] - rb[x + 1]) + std::abs(ra[x + 2] - rb[x + 2]);
                if (d > 48) ++differing;
            }
        }
        diff = static_cast<double>(differing) / (static_cast<double>(ca->w) * ca->h);
        SDL_FreeSurface(ca);
        SDL_FreeSurface(cb);
    }
    if (sa) SDL_FreeSurface(sa);
    if (sb) SDL_FreeSurface(sb);
    return diff;
}

TEST(WindowDragTest, DraggingTheMapMovesTheView) {
    for (const char* tool : {"Xvfb", "xdotool", "import"}) {
        if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup-deps installs it); the window test is skipped";
    }
    std::random_device rd;
    fs::path dir = fs::temp_directory_path() / ("airport-e2e-" + std::to_string(rd()));
    fs::create_directories(dir);
    testsupport::VirtualDisplay xvfb((dir / "xvfb.log").string());
    ASSERT_TRUE(xvfb.ok()) << "Xvfb did not start";
    const std::string env = xvfb.env();

    testsupport::ChildProcess game(env + "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software exec " + std::string(AIRPORT_BINARY_DIR) +
                 "/airport --data-dir " + (dir / "save").string() + " --size 540x960 >" + (dir / "game.log").string() + " 2>&1");
    // The window appears, then the loading runs into the game scene.
    std::string wid;
    for (int i = 0; i < 200 && wid.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (Shell(env + "xdotool search --name 'Airport Tycoon' > " + (dir / "wid").string() + " 2>/dev/null") == 0) {
            std::ifstream in(dir / "wid");
            std::getline(in, wid);
        }
    }
    ASSERT_FALSE(wid.empty()) << "no game window";
    // Wait for the loading to end: the game says in its log when the game scene starts.
    bool started = false;
    for (int i = 0; i < 600 && !started; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream log(dir / "save" / "airport.log");
        std::string line;
        while (std::getline(log, line)) started = started || line.find("game started in") != std::string::npos;
    }
    ASSERT_TRUE(started) << "the game scene never started";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(game.Running()) << "the game stopped";

    auto shot = [&](const char* name) {
        fs::path f = dir / name;
        EXPECT_EQ(Shell(env + "import -window " + wid + " " + f.string() + " 2>/dev/null"), 0);
        return f;
    };
    fs::path before = shot("before.png");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    fs::path still = shot("still.png");

    // Drag upwards from the middle of the map, slowly, in small steps like a finger.
    std::string drag = env + "xdotool mousemove --window " + wid + " 270 620 mousedown 1";
    for (int y = 600; y >= 380; y -= 20) drag += " mousemove --window " + wid + " 270 " + std::to_string(y) + " sleep 0.03";
    drag += " sleep 0.05";
    ASSERT_EQ(Shell(drag), 0);
    fs::path moved = shot("moved.png");
    Shell(env + "xdotool mouseup 1");

    ASSERT_EQ(SDL_Init(0), 0);
    IMG_Init(IMG_INIT_PNG);
    double idle = Difference(before, still);
    double dragged = Difference(still, moved);
    ASSERT_GE(idle, 0.0) << "screenshots unreadable";
    ASSERT_GE(dragged, 0.0) << "screenshots unreadable";
    std::cout << "changed pixels: idle " << idle << ", after the drag " << dragged << "\n";
    // Planes keep flying, so a still view changes a little; a moved view changes much more.
    EXPECT_GT(dragged, 0.05) << "the view did not move (idle change " << idle << ")";
    EXPECT_GT(dragged, idle * 2.0) << "idle " << idle << ", dragged " << dragged;
    IMG_Quit();
    SDL_Quit();
    std::error_code ec;
    if (!HasFailure() && !std::getenv("AIRPORT_E2E_KEEP")) fs::remove_all(dir, ec);
    else std::cerr << "screenshots and logs kept in " << dir << "\n";
}

}  // namespace
