// A new game played in the real window with mouse clicks only: the money figure changes as the planes
// earn, a Profit step is bought when its button turns yellow, the level is raised when the level-up
// button shows, and after a clean quit the saved state holds each result.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <iostream>
#include <string>

#include "engine/PlayerPrefs.h"
#include "support/WindowSession.h"

namespace {

using testsupport::Box;
using testsupport::Seen;
using testsupport::Shot;
using testsupport::WindowSession;

// The main screen in a 540 x 960 window (half the 1080 x 1920 canvas), window pixels.
constexpr Box kMoney{170, 92, 220, 46};        // the grouped money figure on the top bar
constexpr Box kProfit{18, 840, 154, 104};      // the Profit button
constexpr Box kSpeed{193, 840, 154, 104};      // the Speed button
constexpr Box kLevelUpLow{388, 153, 130, 13};  // the lower part of the level-up button, below the bar
constexpr Box kBothButtons{18, 840, 329, 104};  // Profit and Speed together
constexpr int kProfitX = 95, kProfitY = 900, kSpeedX = 270, kSpeedY = 900, kLevelUpX = 452, kLevelUpY = 144;

double Share(const Shot& s, const Box& b, const std::function<bool(int, int, int)>& is) {
    long hit = 0, all = 0;
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) {
            int r, g, bl;
            s.At(x, y, r, g, bl);
            hit += is(r, g, bl) ? 1 : 0;
            ++all;
        }
    return all ? static_cast<double>(hit) / static_cast<double>(all) : 0.0;
}

bool Yellow(int r, int g, int b) { return r > 200 && g > 140 && b < 110; }
bool Green(int r, int g, int b) { return g > 140 && r < 170 && b < 140 && g > r + 30; }

/// The button's enabled face is yellow; the disabled one grey.
bool Affordable(const Shot& s, const Box& b) { return Share(s, b, Yellow) > 0.35; }
bool LevelUpShown(const Shot& s) { return Share(s, kLevelUpLow, Green) > 0.5; }

TEST(MainScreenPlayTest, APlayerEarnsBuysAProfitStepAndLevelsUpByClicks) {
    if (std::string missing = WindowSession::MissingTools(); !missing.empty())
        GTEST_SKIP() << missing << " not installed (scripts/setup-deps installs them); the window test is skipped";
    WindowSession s;
    std::string error;
    ASSERT_TRUE(s.Start(540, 960, "--language EN --seed 5", error)) << error;
    using clock = std::chrono::steady_clock;
    const auto began = clock::now();
    auto seconds = [&] { return std::chrono::duration<double>(clock::now() - began).count(); };
    int shots = 0;
    auto shot_name = [&] { return "shot" + std::to_string(shots++ % 4) + ".png"; };
    auto shot = [&] { return s.Screenshot(shot_name()); };

    // Buy as a player does: Profit as soon as its button turns yellow, then Speed, and level up when
    // the button shows. Between two screenshots with no click between them, a changed money figure can
    // only be the planes' earnings.
    int profitClicks = 0, speedClicks = 0;
    bool levelledUp = false, moneyRose = false;
    Shot before = s.Screenshot("first.png");
    ASSERT_TRUE(before.ok()) << "no screenshot";
    bool clicked = true;
    while (!(levelledUp && moneyRose && profitClicks > 0) && seconds() < 540 && s.GameRunning()) {
        const Shot now = shot();
        if (!clicked && testsupport::Difference(before, now, kMoney.x, kMoney.y, kMoney.w, kMoney.h) > 0.02) moneyRose = true;
        before = now;
        clicked = true;
        if (!levelledUp && LevelUpShown(now)) {
            ASSERT_TRUE(s.Click(kLevelUpX, kLevelUpY));
            const Seen gone = s.WaitForShot("after-levelup.png", [](const Shot& shot) { return !LevelUpShown(shot); });
            levelledUp = gone.met;
            EXPECT_TRUE(gone.met) << "the level-up button stayed " << gone.seconds << " s after its click";
        } else if (Affordable(now, kProfit)) {
            ASSERT_TRUE(s.Click(kProfitX, kProfitY));
            ++profitClicks;
        } else if (profitClicks > 0 && Affordable(now, kSpeed)) {
            ASSERT_TRUE(s.Click(kSpeedX, kSpeedY));
            ++speedClicks;
        } else {
            clicked = false;
        }
        // The next look comes when the bottom buttons or the top bar have changed (a purchase, money
        // earned, the level-up button), or after a few seconds.
        s.WaitForShot(shot_name(), [&](const Shot& next) {
            return testsupport::Difference(now, next, kBothButtons) > 0.02 || testsupport::Difference(now, next, kMoney) > 0.02 ||
                   LevelUpShown(next) != LevelUpShown(now);
        }, 5.0);
    }
    std::cout << "Profit clicks " << profitClicks << ", Speed clicks " << speedClicks << ", level-up after " << seconds()
              << " s\n";
    EXPECT_TRUE(moneyRose) << "the money figure never changed by itself";
    EXPECT_GT(profitClicks, 0) << "the Profit button never turned yellow";
    EXPECT_TRUE(levelledUp) << "the level-up button never showed, or stayed after its click";

    ASSERT_EQ(s.Quit(), 0) << "the game did not quit cleanly (minus the signal that ended it, or -1000 while it still runs)";
    ASSERT_TRUE(engine::PlayerPrefs::Open((s.SaveDir() / "prefs.sqlite3").string()));
    const std::string text = engine::PlayerPrefs::GetString("UserData");
    engine::PlayerPrefs::Close();
    const nlohmann::json user = nlohmann::json::parse(text, nullptr, false);
    ASSERT_TRUE(user.is_object()) << text;
    EXPECT_GE(user.value("currentUserLevel", 0), 2) << text;
    ASSERT_TRUE(user["gameCityData"].is_array() && !user["gameCityData"].empty()) << text;
    const auto& city = user["gameCityData"][0];
    EXPECT_GE(city.value("currentProfitLevel", 0), 2) << "the Profit step is saved: " << text;
    EXPECT_NE(user.value("timeLifeEarnMoney", std::string("0")), "0") << "the earnings are saved";
}

}  // namespace
