// The statistics panel in the real window, by clicks: the gear, then the settings' Statistics
// button opens it over the settings; after the player has bought a plane at the first tower, the
// panel opened again shows another "Planes bought" figure.
#include <gtest/gtest.h>

#include <string>

#include "support/FirstTowerClicks.h"
#include "support/WindowSession.h"

namespace {

using testsupport::Box;
using testsupport::CanvasPixel;
using testsupport::kPanelBody;
using testsupport::Point;
using testsupport::Seen;
using testsupport::Shot;
using testsupport::WindowSession;

const Point kSetting{50, 138};                       // the top bar's gear
const Point kStatistics = CanvasPixel(235, -190);    // the settings' button group (0, 60) + button (235, -250)
const Point kClose = CanvasPixel(0, -470);           // both panels' close buttons
constexpr Box kPlanesBought{420, 392, 50, 26};       // the last digits of the statistics' fourth row

/// From the map: the settings, then the statistics over them; the statistics' picture.
Shot OpenStatistics(WindowSession& s, const std::string& name) {
    const Shot map = s.Screenshot(name + "-map.png");
    EXPECT_TRUE(s.Click(kSetting.x, kSetting.y));
    const Seen settings = s.WaitForChange(map, kPanelBody, 0.3, name + "-settings.png");
    EXPECT_TRUE(settings.met) << "the gear opened no settings within " << settings.seconds << " s";
    if (!settings.met) return {};
    EXPECT_TRUE(s.Click(kStatistics.x, kStatistics.y));
    const Seen stats = s.WaitForChange(settings.shot, kPanelBody, 0.2, name + ".png");
    EXPECT_TRUE(stats.met) << "the Statistics button opened nothing within " << stats.seconds << " s";
    return stats.met ? stats.shot : Shot{};
}

/// Closes the statistics and the settings under them, back to the map.
void BackToMap(WindowSession& s, const Shot& stats) {
    ASSERT_TRUE(s.Click(kClose.x, kClose.y));
    const Seen settings = s.WaitForChange(stats, kPanelBody, 0.2, "back-settings.png");
    ASSERT_TRUE(settings.met) << "the statistics stayed up";
    ASSERT_TRUE(s.Click(kClose.x, kClose.y));
    // The map moves on under the panels (planes, a monster): wait for the change, not for stillness.
    const Seen map = s.WaitForShot("back-map.png", [&](const Shot& shot) { return testsupport::Difference(settings.shot, shot, kPanelBody) > 0.3; });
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
    ASSERT_TRUE(testsupport::EarnBySpeedTaps(s, 8));
    ASSERT_TRUE(testsupport::BuyFirstPlane(s));

    const Shot after = OpenStatistics(s, "statistics-after");
    ASSERT_TRUE(after.ok());
    EXPECT_GT(testsupport::Difference(before, after, kPlanesBought), 0.02) << "the planes bought figure did not change";
    ASSERT_TRUE(s.GameRunning());
    EXPECT_EQ(s.Quit(), 0);
}

}  // namespace
