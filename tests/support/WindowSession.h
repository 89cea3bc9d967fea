// The real game in a real window under a virtual X server, driven by xdotool: start it, wait for the
// game scene, click, take screenshots, quit it cleanly. Used by the end-to-end tests in tests/e2e.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace testsupport {

/// A screenshot as RGBA bytes.
struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    bool ok() const { return width > 0; }
    /// Red, green, blue at a pixel (0 outside).
    void At(int x, int y, int& r, int& g, int& b) const;
};

/// Fraction of pixels that differ clearly between two shots of the same size in a rectangle (the whole
/// shot when w or h is 0); -1 when they cannot be compared.
double Difference(const Shot& a, const Shot& b, int x = 0, int y = 0, int w = 0, int h = 0);

class WindowSession {
public:
    /// The tools the session needs that are missing, space separated (empty when all are there).
    static std::string MissingTools();

    WindowSession();
    ~WindowSession();

    /// Starts the X server and the game in a `width` x `height` window with its own data folder, and
    /// waits until the game scene has started; false (with `error`) when something does not come up.
    /// Starting again (after Quit) is the player's next start: the same data folder, a new window.
    bool Start(int width, int height, const std::string& extraArgs, std::string& error);
    /// Sends the game's sound to SDL's disk driver from the next Start on: what it plays goes to
    /// `rawFile` as signed 16-bit stereo samples at the real pace, silence included.
    void RecordSound(const std::filesystem::path& rawFile);
    /// A left click at window pixel (x, y).
    bool Click(int x, int y);
    /// Runs xdotool with these commands on the session's display (Window() names the game window).
    bool Xdotool(const std::string& commands);
    Shot Screenshot(const std::string& name);
    bool GameRunning() const { return game_ && game_->Running(); }
    /// Quits the game as the window system would (SIGTERM becomes the quit event): its exit status,
    /// minus the signal that ended it, or ChildProcess::kStillRunning.
    int Quit(double seconds = 30.0);

    const std::string& Window() const { return wid_; }
    const std::filesystem::path& Dir() const { return dir_; }
    std::filesystem::path SaveDir() const { return dir_ / "save"; }
    /// Keeps the folder of screenshots and logs (it is kept anyway when the test has failed).
    void Keep() { keep_ = true; }

private:
    std::filesystem::path dir_;
    std::string env_;
    std::string wid_;
    std::string audio_ = "SDL_AUDIODRIVER=dummy";  ///< the game's sound output, as environment
    std::unique_ptr<VirtualDisplay> display_;
    std::unique_ptr<ChildProcess> game_;
    bool keep_ = false;
};

}  // namespace testsupport
