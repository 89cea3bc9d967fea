// The double-profit boost bought in the real window with clicks only: the offer button opens its
// panel, Watch Ads plays the desktop video stand-in to its end, the boost row appears with its
// countdown running, and after a clean quit the saved boost holds its time and its video count.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/PlayerPrefs.h"
#include "support/WindowSession.h"

namespace {

using testsupport::Box;
using testsupport::Seen;
using testsupport::Shot;
using testsupport::VideoOnScreen;
using testsupport::WindowSession;

// Window pixels of a 540 x 960 window (half the canvas).
constexpr int kDoubleX = 60, kDoubleY = 248;        // the double-profit offer on the main screen
constexpr int kWatchX = 270, kWatchY = 595;         // the panel's Watch Ads button
constexpr Box kRow{10, 328, 210, 48};               // the first boost row
constexpr Box kPanel{60, 300, 420, 400};            // the offer's panel around its button

TEST(DoubleBoostPlayTest, WatchingTheVideoStartsTheBoostAndItsRowCountsDown) {
    if (std::string missing = WindowSession::MissingTools(); !missing.empty())
        GTEST_SKIP() << missing << " not installed (scripts/setup-deps installs them); the window test is skipped";
    WindowSession s;
    std::string error;
    ASSERT_TRUE(s.Start(540, 960, "--language EN --seed 3", error)) << error;
    const Shot before = s.Screenshot("before.png");
    ASSERT_TRUE(before.ok());
    ASSERT_TRUE(s.Click(kDoubleX, kDoubleY));
    const Seen panel = s.WaitForChange(before, kPanel, 0.3, "panel.png");
    ASSERT_TRUE(panel.met) << "the offer's panel did not open within " << panel.seconds << " s";
    // The button works once the desktop layer has loaded its first video: a player taps again until
    // the video comes.
    Seen video;
    for (int tap = 0; tap < 30 && !video.met; ++tap) {
        ASSERT_TRUE(s.Click(kWatchX, kWatchY));
        video = s.WaitForShot("video.png", VideoOnScreen, 5.0);
    }
    ASSERT_TRUE(video.met) << "no video stand-in after Watch Ads";
    // The stand-in plays for a few seconds, then goes.
    const Seen over = s.WaitForShot("video.png", [](const Shot& shot) { return !VideoOnScreen(shot); });
    ASSERT_TRUE(over.met) << "the video stand-in did not end within " << over.seconds << " s";
    const Seen row = s.WaitForShot("row.png", [&](const Shot& shot) { return testsupport::Difference(before, shot, kRow) > 0.2; });
    EXPECT_TRUE(row.met) << "no boost row within " << row.seconds << " s after the video";
    const Seen later = s.WaitForShot("later.png", [&](const Shot& shot) { return testsupport::Difference(row.shot, shot, kRow) > 0.0; });
    EXPECT_TRUE(later.met) << "the countdown did not move within " << later.seconds << " s";

    ASSERT_EQ(s.Quit(), 0);
    ASSERT_TRUE(engine::PlayerPrefs::Open((s.SaveDir() / "prefs.sqlite3").string()));
    const auto buffs = nlohmann::json::parse(engine::PlayerPrefs::GetString("BuffData"), nullptr, false);
    const auto user = nlohmann::json::parse(engine::PlayerPrefs::GetString("UserData"), nullptr, false);
    engine::PlayerPrefs::Close();
    ASSERT_TRUE(buffs.is_object() && user.is_object());
    const int left = buffs.value("Double_BuffRemainTime", 0);
    EXPECT_GT(left, 240) << "five minutes, a few seconds of them used";
    EXPECT_LE(left, 299);
    EXPECT_EQ(user.value("doubleBuffPlusCount", 0), 1) << "one Double bought by video";
}

}  // namespace
