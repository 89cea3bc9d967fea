// Xvfb, the game and xdotool as child processes; screenshots read back with SDL_image.
#include "support/WindowSession.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>
#include <utility>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

// Runs the game under its own X server and observes it from outside, through pictures, its log and
// its recorded sound. Start brings up the display, launches the game through a shell command,
// finds the window id and waits for the log and a first varied picture. That id and the display's
// environment prefix go into the later xdotool and import calls, so clicks and screenshots need a
// window found by Start. The waits poll: they take a fresh picture or reread a file, test it and
// sleep. The session's folder goes with the destructor unless a test failed or keeping was asked
// for.
void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

void Shot::At(int x, int y, int& r, int& g, int& b) const {
    r = g = b = 0;
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    // Rows lie one after another, four bytes a pixel: in a shot 540 wide, pixel (40, 140) starts
    // at byte (140 * 540 + 40) * 4 = 302560. The cast comes first so that the product is computed
    // in size_t.
    const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    r = p[0];
    g = p[1];
    b = p[2];
}

double Difference(const Shot& a, const Shot& b, int x, int y, int w, int h) {
    // Checking a alone is enough, because equal sizes then make b a filled shot too.
    if (!a.ok() || a.width != b.width || a.height != b.height) return -1.0;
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
            // The three channel differences are summed: 16 in each gives 48 and still counts as
            // the same, 17 in each gives 51 and differs.
            if (std::abs(ra - rb) + std::abs(ga - gb) + std::abs(ba - bb) > 48) ++differing;
            ++total;
        }
    // A rectangle wholly right of or below the picture visits no pixel, which gives -1 instead of
    // a division by zero.
    return total ? static_cast<double>(differing) / static_cast<double>(total) : -1.0;
}

double Difference(const Shot& a, const Shot& b, const Box& box) { return Difference(a, b, box.x, box.y, box.w, box.h); }

bool VideoOnScreen(const Shot& s) {
    int hits = 0;
    for (const auto [x, y] : {std::pair{40, 140}, {500, 140}, {40, 600}, {500, 600}}) {
        int r, g, b;
        s.At(x, y, r, g, b);
        hits += r < 130 && g > 150 && b > 210;
    }
    // One of the four points may be covered by something else.
    return hits >= 3;
}

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Two pictures alike in a box: at most one pixel in five hundred differs clearly.
bool Alike(const Shot& a, const Shot& b, const Box& box) {
    const double d = Difference(a, b, box);
    // The lower bound keeps the -1 of a failed comparison from passing as alike.
    return d >= 0.0 && d <= 0.002;
}

}  // namespace

// Takes at least one picture, even with no time given, and looks at the clock only between
// pictures. When the wait fails, the result still carries the last attempt, which may be an empty
// shot.
Seen WindowSession::WaitForShot(const std::string& name, const std::function<bool(const Shot&)>& ready, double seconds) {
    const auto start = Clock::now();
    Seen seen;
    do {
        seen.shot = Screenshot(name);
        if (seen.shot.ok() && ready(seen.shot)) {
            seen.met = true;
            break;
        }
        Sleep(100);
    } while (Since(start) < seconds && GameRunning());
    seen.seconds = Since(start);
    return seen;
}

Seen WindowSession::WaitForSteady(const Box& box, const std::string& name, double seconds) {
    const auto start = Clock::now();
    Seen seen;
    Shot last = Screenshot(name);
    int alike = 0;
    while (Since(start) < seconds && GameRunning()) {
        Sleep(60);
        Shot next = Screenshot(name);
        // Counts matching neighbours in a row, so 2 means three pictures alike. A change or a
        // failed screenshot starts the count again at 0.
        alike = last.ok() && Alike(last, next, box) ? alike + 1 : 0;
        last = std::move(next);
        if (alike >= 2) {
            seen.met = true;
            break;
        }
    }
    seen.shot = std::move(last);
    seen.seconds = Since(start);
    return seen;
}

Seen WindowSession::WaitForChange(const Shot& before, const Box& box, double least, const std::string& name, double seconds) {
    const auto start = Clock::now();
    // For a least of 0 or more, a failed comparison (-1) never counts as a change.
    Seen changed = WaitForShot(name, [&](const Shot& shot) { return Difference(before, shot, box) > least; }, seconds);
    if (!changed.met) return changed;
    // A change seen just before the deadline still gets a second to settle, so the whole wait can
    // outlast the given time.
    Seen steady = WaitForSteady(box, name, std::max(1.0, seconds - Since(start)));
    steady.seconds = Since(start);
    return steady;
}

bool WindowSession::WaitForSound(double seconds) {
    const auto start = Clock::now();
    do {
        // Opened again each round and read from the start, so samples written since the last look
        // are seen. A sample is two bytes, and either one being nonzero makes it sound.
        std::ifstream in(soundFile_, std::ios::binary);
        char sample[2];
        while (in.read(sample, 2))
            if (sample[0] != 0 || sample[1] != 0) return true;
        Sleep(100);
    } while (Since(start) < seconds && GameRunning());
    return false;
}

bool WindowSession::WaitForLog(const std::string& text, double seconds) {
    const auto start = Clock::now();
    do {
        // The file may not exist yet just after a launch; it then yields no lines and the next
        // round tries again. This wait does not watch the process, so it runs to its deadline even
        // if the game has exited.
        std::ifstream log(SaveDir() / "airport.log");
        for (std::string line; std::getline(log, line);)
            if (line.find(text) != std::string::npos) return true;
        Sleep(50);
    } while (Since(start) < seconds);
    return false;
}

std::string WindowSession::MissingTools() {
    std::string missing;
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        if (!OnPath(tool)) missing += std::string(missing.empty() ? "" : " ") + tool;
    return missing;
}

WindowSession::WindowSession() {
    std::random_device rd;
    // The random number keeps the folders of sessions running side by side apart.
    dir_ = fs::temp_directory_path() / ("airport-e2e-" + std::to_string(rd()));
    fs::create_directories(dir_);
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
}

WindowSession::~WindowSession() {
    // The game goes first, while the X server it is connected to is still there.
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
    // The search loop below runs while this is empty, so the id of an earlier window would end it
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
    // With exec the game takes the shell's place, so a signal to the child process reaches the
    // game itself.
    game_ = std::make_unique<ChildProcess>(env_ + "SDL_VIDEODRIVER=x11 " + audio_ + " SDL_RENDER_DRIVER=software exec " +
                        std::string(AIRPORT_BINARY_DIR) + "/airport --data-dir " + SaveDir().string() + " --size " +
                        std::to_string(width) + "x" + std::to_string(height) + " " + extraArgs + " >" +
                        (dir_ / "game.log").string() + " 2>&1");
    // 1200 sleeps of 50 ms make the minute; the searches themselves add to it.
    for (int i = 0; i < 1200 && wid_.empty(); ++i) {
        Sleep(50);
        if (Shell(env_ + "xdotool search --name 'Airport Tycoon' > " + (dir_ / "wid").string() + " 2>/dev/null") == 0) {
            std::ifstream in(dir_ / "wid");
            std::getline(in, wid_);
        }
    }
    if (wid_.empty()) {
        error = "no game window within a minute";
        return false;
    }
    // The game says in its log when the game scene starts; then the window shows it.
    if (!WaitForLog("game started in", 120.0)) {
        error = "the game scene never started (120 s)";
        return false;
    }
    // A window of one colour does not count as drawn. Every 16th pixel each way is compared with
    // the corner, 34 * 60 = 2040 samples at 540 x 960, up to the first that differs.
    const Seen drawn = WaitForShot("started.png", [](const Shot& shot) {
        int r0, g0, b0;
        shot.At(0, 0, r0, g0, b0);
        for (int y = 0; y < shot.height; y += 16)
            for (int x = 0; x < shot.width; x += 16) {
                int r, g, b;
                shot.At(x, y, r, g, b);
                if (r != r0 || g != g0 || b != b0) return true;
            }
        return false;
    });
    if (!drawn.met) {
        error = "the window never showed the game (" + std::to_string(kPictureDeadline) + " s)";
        return false;
    }
    if (!GameRunning()) {
        error = "the game stopped";
        return false;
    }
    return true;
}

void WindowSession::RecordSound(const fs::path& rawFile) {
    soundFile_ = rawFile;
    // Start puts this into the game's command line, so a game already running is unaffected. The
    // quotes keep a path with spaces in one piece.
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
    // The time limit keeps a hanging import from blocking the polling loops, which cannot check
    // their deadline meanwhile. A failure returns an empty shot, for which ok() is false.
    if (Shell(env_ + "timeout 20 import -window " + wid_ + " " + file.string() + " 2>/dev/null") != 0) return shot;
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return shot;
    // Whatever the PNG's pixel format, this gives bytes in the order red, green, blue, alpha that
    // At reads.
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
    if (!game_) return -1;
    // The process object and the display stay until the next Start or the destructor clears them.
    return game_->Stop(seconds);
}

}  // namespace testsupport
