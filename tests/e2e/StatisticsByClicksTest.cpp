// The statistics panel in the real window, by clicks: the gear, then the settings' Statistics
// button opens it over the settings; after the player has bought a plane at the first tower, the
// panel opened again shows another "Planes bought" figure.
#include <gtest/gtest.h>

#include <string>

#include "support/WindowSession.h"

namespace {

using testsupport::Box;
using testsupport::Seen;
using testsupport::Shot;
using testsupport::WindowSession;

// A 540 x 960 window: the 1080 x 1920 canvas at half size, the first city's camera over (0, 1) at
// 960 / 14 pixels a unit (the camera's half height is 7).
struct Point {
    int x, y;
};
constexpr float kPixelsPerUnit = 960.0f / 14.0f;
Point World(float x, float y) {
    return {static_cast<int>(270.0f + x * kPixelsPerUnit), static_cast<int>(480.0f - (y - 1.0f) * kPixelsPerUnit)};
}
Point Canvas(float x, float y) { return {static_cast<int>(270.0f + x * 0.5f), static_cast<int>(480.0f - y * 0.5f)}; }

const Point kSetting{50, 138};                      // the top bar's gear
const Point kStatistics = Canvas(235, -190);        // the settings' button group (0, 60) + button (235, -250)
const Point kClose = Canvas(0, -470);               // both panels' close buttons
const Point kTower = World(-1.9f, -1.85f);
const Point kSpeedArea = World(-1.1f, -2.35f);  // in the tower's speed area, clear of the tower
const Point kFirstBuyButton = Canvas(250, 4);
const Point kFirstBuyFace = Canvas(150, -26);
const Point kPlaneClose = Canvas(418, 548);
constexpr Box kPanel{60, 200, 420, 560};            // a panel's body over the map
constexpr Box kMoney{170, 92, 220, 46};
constexpr Box kPlanesBought{420, 392, 50, 26};      // the last digits of the statistics' fourth row

bool Green(const Shot& s, Point p) {
    int r = 0, g = 0, b = 0;
    s.At(p.x, p.y, r, g, b);
    return g > r + 40 && g > b + 20;
}

/// From the map: the settings, then the statistics over them; the statistics' picture.
Shot OpenStatistics(WindowSession& s, const std::string& name) {
    const Shot map = s.Screenshot(name + "-map.png");
    EXPECT_TRUE(s.Click(kSetting.x, kSetting.y));
    const Seen settings = s.WaitForChange(map, kPanel, 0.3, name + "-settings.png");
    EXPECT_TRUE(settings.met) << "the gear opened no settings within " << settings.seconds << " s";
    if (!settings.met) return {};
    EXPECT_TRUE(s.Click(kStatistics.x, kStatistics.y));
    const Seen stats = s.WaitForChange(settings.shot, kPanel, 0.2, name + ".png");
    EXPECT_TRUE(stats.met) << "the Statistics button opened nothing within " << stats.seconds << " s";
    return stats.met ? stats.shot : Shot{};
}

/// Closes the statistics and the settings under them, back to the map.
void BackToMap(WindowSession& s, const Shot& stats) {
    ASSERT_TRUE(s.Click(kClose.x, kClose.y));
    const Seen settings = s.WaitForChange(stats, kPanel, 0.2, "back-settings.png");
    ASSERT_TRUE(settings.met) << "the statistics stayed up";
    ASSERT_TRUE(s.Click(kClose.x, kClose.y));
    // The map moves on under the panels (planes, a monster): wait for the change, not for stillness.
    const Seen map = s.WaitForShot("back-map.png", [&](const Shot& shot) { return testsupport::Difference(settings.shot, shot, kPanel) > 0.3; });
    ASSERT_TRUE(map.met) << "the settings stayed up";
}

TEST(StatisticsByClicksTest, ThePanelOpensFromTheSettingsAndCountsAPlaneBought) {
    if (std::string missing = WindowSession::MissingTools(); !missing.empty())
        GTEST_SKIP() << missing << "; the window test is skipped";
    WindowSession s;
    std::string error;
    ASSERT_TRUE(s.Start(540, 960, "--language EN", error)) << error;

    const Shot before = OpenStatistics(s, "statistics-before");
    ASSERT_TRUE(before.ok());
    BackToMap(s, before);

    // Earn by tapping the tower's speed area, then buy the next plane in its panel.
    for (int i = 0; i < 8; ++i) {
        const Shot now = s.Screenshot("earning.png");
        ASSERT_TRUE(s.Click(kSpeedArea.x, kSpeedArea.y));
        const Seen earned = s.WaitForShot("earning.png", [&](const Shot& shot) { return testsupport::Difference(now, shot, kMoney) > 0.02; });
        ASSERT_TRUE(earned.met) << "the money figure did not change within " << earned.seconds << " s of tap " << i + 1;
    }
    const Shot map = s.Screenshot("map.png");
    ASSERT_TRUE(s.Click(kTower.x, kTower.y));
    const Seen opened = s.WaitForChange(map, kPanel, 0.3, "planes.png");
    ASSERT_TRUE(opened.met) << "the click on the tower opened no panel";
    const Seen affordable = s.WaitForShot("button.png", [](const Shot& shot) { return Green(shot, kFirstBuyFace); }, 120.0);
    ASSERT_TRUE(affordable.met) << "the first plane's button did not turn green within " << affordable.seconds << " s";
    ASSERT_TRUE(s.Click(kFirstBuyButton.x, kFirstBuyButton.y));
    const Seen bought = s.WaitForChange(affordable.shot, Box{260, 440, 240, 80}, 0.02, "bought.png");
    ASSERT_TRUE(bought.met) << "the purchase changed nothing on the row";
    ASSERT_TRUE(s.Click(kPlaneClose.x, kPlaneClose.y));
    const Seen closed = s.WaitForShot("closed.png", [&](const Shot& shot) { return testsupport::Difference(bought.shot, shot, kPanel) > 0.3; });
    ASSERT_TRUE(closed.met) << "the plane panel stayed up";

    const Shot after = OpenStatistics(s, "statistics-after");
    ASSERT_TRUE(after.ok());
    EXPECT_GT(testsupport::Difference(before, after, kPlanesBought), 0.02) << "the planes bought figure did not change";
    ASSERT_TRUE(s.GameRunning());
    EXPECT_EQ(s.Quit(), 0);
}

}  // namespace
