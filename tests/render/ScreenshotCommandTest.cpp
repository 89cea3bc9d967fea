// airport --screenshot: the game drawn offscreen into a PNG of the asked size, without a display.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <random>
#include <string>

#include "support/RunCommand.h"

namespace {

namespace fs = std::filesystem;

// Runs the game as a separate command and judges it by its exit status, its output and the files
// it leaves. Each test gets its own temporary folder for the picture and the game's data, removed
// afterwards.
testsupport::CommandResult Airport(const std::string& args) {
    // No display at all: the offscreen surface needs none.
    return testsupport::RunAirport(args, "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
}

class ScreenshotCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // The random suffix keeps runs going on at the same time out of each other's folders.
        dir_ = fs::temp_directory_path() / ("airport-shot-" + std::to_string(rd()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(ScreenshotCommandTest, WritesThePngOfTheLastFrameAtTheAskedSize) {
    fs::path shot = dir_ / "game.png";
    testsupport::CommandResult r = Airport("--screenshot " + shot.string() + " --frames 150 --size 360x640 --data-dir " + (dir_ / "data").string());
    ASSERT_EQ(r.status, 0) << r.output;
    SDL_Surface* png = IMG_Load(shot.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 360);
    EXPECT_EQ(png->h, 640);
    // Not a blank picture: more than one colour in it.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    // After the conversion a pixel is one 32-bit value, so rows follow each other without padding
    // and a single index can walk the picture. The mask drops alpha, so a difference in
    // transparency alone does not count as a second colour.
    const Uint32* px = static_cast<const Uint32*>(argb->pixels);
    Uint32 first = px[0] & 0xFFFFFFu;
    bool varied = false;
    for (int i = 0; i < argb->w * argb->h && !varied; ++i) varied = (px[i] & 0xFFFFFFu) != first;
    EXPECT_TRUE(varied);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(png);
    EXPECT_TRUE(fs::exists(dir_ / "data" / "prefs.sqlite3")) << "the run played the game";
}

TEST_F(ScreenshotCommandTest, AnUnwritableFileFailsTheRun) {
    // The "missing" folder is never created, so the picture's path cannot be opened for writing.
    testsupport::CommandResult r = Airport("--screenshot " + (dir_ / "missing" / "x.png").string() + " --frames 2 --data-dir " + (dir_ / "data").string());
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("cannot write the screenshot"), std::string::npos) << r.output;
}

}  // namespace
