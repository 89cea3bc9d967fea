// Xvfb, the game and xdotool as child processes; screenshots read back with SDL_image.
#include "support/WindowSession.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

// Plays the built game on a virtual X server and reads back what it draws. Start brings up the
// display, then the game, then waits for the window id and a log line. Clicks and screenshots need
// the env_ and wid_ it fills in. RecordSound only changes a string that Start puts into the game's
// command, so it must come before Start. The tools are separate processes, so progress is seen
// through exit codes and files.
void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

void Shot::At(int x, int y, int& r, int& g, int& b) const {
    r = g = b = 0;
    // A point outside the picture reads as black instead of running past the buffer.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    // Rows follow one another at four bytes a pixel: in a shot 720 wide, (10, 2) begins at (2 *
    // 720 + 10) * 4 = 5800.
    const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    r = p[0];
    g = p[1];
    b = p[2];
}

// Gives the share of differing pixels, 0 to 1, or -1 when the shots cannot be compared or the
// region covers no pixel.
double Difference(const Shot& a, const Shot& b, int x, int y, int w, int h) {
    if (!a.ok() || a.width != b.width || a.height != b.height) return -1.0;
    // A region without size means the whole picture, whatever x and y say.
    if (w <= 0 || h <= 0) {
        x = y = 0;
        w = a.width;
        h = a.height;
    }
    long differing = 0, total = 0;
    for (int yy = y; yy < y + h && yy < a.height; ++yy)
        for (int xx = x; xx < x + w && xx < a.width; ++xx) {
            int ra, ga, ba, rb, gb, bb;
            a.At(xx, yy, ra, ga, ba);
            b.At(xx, yy, rb, gb, bb);
            // Small shifts in colour are let through: channel differences of 20, 20 and 8 add up
            // to 48 and still count as equal, 49 does not. Alpha is not compared.
            if (std::abs(ra - rb) + std::abs(ga - gb) + std::abs(ba - bb) > 48) ++differing;
            ++total;
        }
    return total ? static_cast<double>(differing) / static_cast<double>(total) : -1.0;
}

std::string WindowSession::MissingTools() {
    std::string missing;
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        if (!OnPath(tool)) missing += std::string(missing.empty() ? "" : " ") + tool;
    return missing;
}

WindowSession::WindowSession() {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("airport-e2e-" + std::to_string(rd()));
    fs::create_directories(dir_);
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
}

WindowSession::~WindowSession() {
    // The game ends before its display, so it does not lose the server while still running.
    game_.reset();
    display_.reset();
    IMG_Quit();
    std::error_code ec;
    if (::testing::Test::HasFailure()) keep_ = true;
    if (!keep_ && !std::getenv("AIRPORT_E2E_KEEP")) fs::remove_all(dir_, ec);
    else std::cerr << "screenshots and logs kept in " << dir_ << "\n";
}

bool WindowSession::Start(int width, int height, const std::string& extraArgs, std::string& error) {
    // A second start is the next start of the same player: same data folder, a new window.
    game_.reset();
    display_.reset();
    // Cleared so that the search below waits for the new window; a leftover id would end the loop
    // at once.
    wid_.clear();
    // The game starts its log afresh; the last one must not say this start is done.
    std::error_code ec;
    fs::remove(SaveDir() / "airport.log", ec);
    display_ = std::make_unique<VirtualDisplay>((dir_ / "xvfb.log").string());
    if (!display_->ok()) {
        error = "Xvfb did not start";
        return false;
    }
    env_ = display_->env();
    // exec turns the shell into the game, so the SIGTERM that Stop sends to that one process
    // reaches the game itself.
    game_ = std::make_unique<ChildProcess>(env_ + "SDL_VIDEODRIVER=x11 " + audio_ + " SDL_RENDER_DRIVER=software exec " +
                        std::string(AIRPORT_BINARY_DIR) + "/airport --data-dir " + SaveDir().string() + " --size " +
                        std::to_string(width) + "x" + std::to_string(height) + " " + extraArgs + " >" +
                        (dir_ / "game.log").string() + " 2>&1");
    // Up to 200 tries with 50 ms pauses, so at least 10 seconds before giving up. If several
    // windows match, the first id is taken.
    for (int i = 0; i < 200 && wid_.empty(); ++i) {
        Sleep(50);
        if (Shell(env_ + "xdotool search --name 'Airport Tycoon' > " + (dir_ / "wid").string() + " 2>/dev/null") == 0) {
            std::ifstream in(dir_ / "wid");
            std::getline(in, wid_);
        }
    }
    if (wid_.empty()) {
        error = "no game window";
        return false;
    }
    // The game says in its log when the game scene starts.
    bool started = false;
    // The log is read from its beginning on each pass, so a line half written in one pass is found
    // whole in the next.
    for (int i = 0; i < 600 && !started; ++i) {
        Sleep(50);
        std::ifstream log(SaveDir() / "airport.log");
        std::string line;
        while (std::getline(log, line)) started = started || line.find("game started in") != std::string::npos;
    }
    if (!started) {
        error = "the game scene never started";
        return false;
    }
    // A game that dies right after its start message is caught by the check after this pause.
    Sleep(500);
    if (!GameRunning()) {
        error = "the game stopped";
        return false;
    }
    return true;
}

void WindowSession::RecordSound(const fs::path& rawFile) {
    audio_ = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + rawFile.string() + "'";
}

bool WindowSession::Xdotool(const std::string& commands) { return Shell(env_ + "xdotool " + commands) == 0; }

bool WindowSession::Click(int x, int y) {
    // Down and up a moment apart, as a finger taps.
    return Xdotool("mousemove --window " + wid_ + " " + std::to_string(x) + " " + std::to_string(y) +
                   " sleep 0.05 mousedown 1 sleep 0.08 mouseup 1");
}

Shot WindowSession::Screenshot(const std::string& name) {
    Shot shot;
    const fs::path file = dir_ / name;
    // The timeout ends a capture that hangs; any failure returns a shot with no pixels.
    if (Shell(env_ + "timeout 20 import -window " + wid_ + " " + file.string() + " 2>/dev/null") != 0) return shot;
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return shot;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return shot;
    shot.width = s->w;
    shot.height = s->h;
    shot.rgba.resize(static_cast<std::size_t>(s->w) * s->h * 4);
    // Copied row by row because a surface's pitch may be larger than its width times four.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&shot.rgba[static_cast<std::size_t>(y) * s->w * 4], static_cast<unsigned char*>(s->pixels) + y * s->pitch,
                    static_cast<std::size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    return shot;
}

int WindowSession::Quit(double seconds) {
    // Without a started game the result is -1; a game that outlasts the wait gives kStillRunning,
    // -1000.
    if (!game_) return -1;
    return game_->Stop(seconds);
}

}  // namespace testsupport
