// The double-profit boost bought in the real window with clicks only: the offer button opens its
// panel, Watch Ads plays the desktop video stand-in to its end, the boost row appears with its
// countdown running, and after a clean quit the saved boost holds its time and its video count.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <thread>

#include "engine/PlayerPrefs.h"
#include "support/WindowSession.h"

namespace {

using testsupport::Shot;
using testsupport::WindowSession;

// Window pixels of a 540 x 960 window (half the canvas).
constexpr int kDoubleX = 60, kDoubleY = 248;        // the double-profit offer on the main screen
constexpr int kWatchX = 270, kWatchY = 595;         // the panel's Watch Ads button
constexpr int kRowX = 10, kRowY = 328, kRowW = 210, kRowH = 48;  // the first boost row

// The video stand-in's sky fills most of the window while it plays.
bool VideoOnScreen(const Shot& s) {
    int hits = 0;
    for (const auto [x, y] : {std::pair{40, 140}, {500, 140}, {40, 600}, {500, 600}}) {
        int r, g, b;
        s.At(x, y, r, g, b);
        hits += r < 130 && g > 150 && b > 210;
    }
    return hits >= 3;
}

void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(seconds * 1000))); }

TEST(DoubleBoostPlayTest, WatchingTheVideoStartsTheBoostAndItsRowCountsDown) {
    if (std::string missing = WindowSession::MissingTools(); !missing.empty())
        GTEST_SKIP() << missing << " not installed (scripts/setup-deps installs them); the window test is skipped";
    WindowSession s;
    std::string error;
    ASSERT_TRUE(s.Start(540, 960, "--language EN --seed 3", error)) << error;
    Wait(4.0);  // the desktop layer loads its first video
    const Shot before = s.Screenshot("before.png");
    ASSERT_TRUE(before.ok());
    ASSERT_TRUE(s.Click(kDoubleX, kDoubleY));
    Wait(2.0);  // the panel opens and its button follows the video's availability
    ASSERT_TRUE(s.Click(kWatchX, kWatchY));
    bool played = false, over = false;
    for (int i = 0; i < 40 && !over; ++i) {  // the stand-in plays for a few seconds, then goes
        Wait(0.5);
        const bool on = VideoOnScreen(s.Screenshot("video.png"));
        played = played || on;
        over = played && !on;
    }
    ASSERT_TRUE(played) << "no video stand-in after Watch Ads";
    ASSERT_TRUE(over) << "the video stand-in never ended";
    Wait(0.5);
    const Shot row = s.Screenshot("row.png");
    EXPECT_GT(testsupport::Difference(before, row, kRowX, kRowY, kRowW, kRowH), 0.2) << "no boost row after the video";
    Wait(2.2);
    const Shot later = s.Screenshot("later.png");
    EXPECT_GT(testsupport::Difference(row, later, kRowX, kRowY, kRowW, kRowH), 0.0) << "the countdown moves";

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
