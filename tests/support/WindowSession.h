// The real game in a real window under a virtual X server, driven by xdotool: start it, wait for the
// game scene, click, take screenshots, quit it cleanly. Used by the end-to-end tests in tests/e2e.
#pragma once

#include <filesystem>
#include <functional>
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

/// A rectangle of window pixels; the whole window when w or h is 0.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};
double Difference(const Shot& a, const Shot& b, const Box& box);

/// Whether the desktop's video stand-in fills a 540 x 960 window: its sky over most of it.
bool VideoOnScreen(const Shot& s);

/// What a wait saw: the last picture, whether it showed what was waited for, and after how long.
struct Seen {
    Shot shot;
    bool met = false;
    double seconds = 0.0;
};

/// Deadline of the waits for the window: generous, for a machine busy with other work.
constexpr double kPictureDeadline = 60.0;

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
    /// Pictures (kept as `name`) until `ready` holds for one, for up to `seconds`.
    Seen WaitForShot(const std::string& name, const std::function<bool(const Shot&)>& ready, double seconds = kPictureDeadline);
    /// Pictures until `box` differs from `before` in more than `least` of its pixels, then until it
    /// holds still (three pictures in a row alike there): what a click's answer looks like once its
    /// animation is over. `met` is false when the change or the stillness did not come in time.
    Seen WaitForChange(const Shot& before, const Box& box, double least, const std::string& name, double seconds = kPictureDeadline);
    /// Pictures until `box` holds still.
    Seen WaitForSteady(const Box& box, const std::string& name, double seconds = kPictureDeadline);
    /// Whether RecordSound sends the sound to a file.
    bool RecordingSound() const { return !soundFile_.empty(); }
    /// Waits until the recorded sound holds a sample that is not silence.
    bool WaitForSound(double seconds = kPictureDeadline);
    /// Waits until this start's log has a line holding `text`.
    bool WaitForLog(const std::string& text, double seconds = kPictureDeadline);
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
    std::filesystem::path soundFile_;              ///< where it goes, when recorded
    std::unique_ptr<VirtualDisplay> display_;
    std::unique_ptr<ChildProcess> game_;
    bool keep_ = false;
};

}  // namespace testsupport
