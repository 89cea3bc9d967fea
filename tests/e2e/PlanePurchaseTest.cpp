// The real game in a real window, played with clicks only: the player taps the first tower's speed
// area to earn faster, opens the tower's plane panel with a click on the tower, waits until the next
// plane's button turns green, buys it, closes the panel and quits; the saved state has the plane.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/PlayerPrefs.h"
#include "support/WindowSession.h"

namespace {

using testsupport::Box;
using testsupport::Seen;
using testsupport::Shot;
using testsupport::WindowSession;

// The 540 x 960 window shows the first city with the camera at rest over (0, 1), 960 / 14 pixels a
// unit (the camera's half height is 7), and the 1080 x 1920 canvas at half size.
constexpr int kWidth = 540, kHeight = 960;
struct Point {
    int x, y;
};
constexpr float kPixelsPerUnit = 960.0f / 14.0f;
Point World(float x, float y) {
    return {static_cast<int>(270.0f + x * kPixelsPerUnit), static_cast<int>(480.0f - (y - 1.0f) * kPixelsPerUnit)};
}
Point Canvas(float x, float y) { return {static_cast<int>(270.0f + x * 0.5f), static_cast<int>(480.0f - y * 0.5f)}; }

// Where the first tower stands in the scene, and the panel's parts in its template.
const Point kTower = World(-1.9f, -1.85f);
const Point kSpeedArea = World(-1.1f, -2.35f);    // inside the tower's speed area, clear of the tower
const Point kFirstBuyButton = Canvas(250, 4);     // Content (0, -200) + row (0, 240) + button (250, -36)
const Point kFirstBuyFace = Canvas(150, -26);      // the button's face beside its text
const Point kCloseButton = Canvas(418, 548);
constexpr Box kPanel{60, 200, 420, 560};  // the plane panel's body, over the map
constexpr Box kMoney{170, 92, 220, 46};   // the money figure on the top bar
constexpr Box kFirstRow{260, 440, 240, 80};  // the first plane's buy button and its price

bool Green(const Shot& s, Point p) {
    int r = 0, g = 0, b = 0;
    s.At(p.x, p.y, r, g, b);
    return g > r + 40 && g > b + 20;
}

// Planes bought of the first type at the first tower of the first city, from the saved state.
int SavedFirstTypePlanes(const WindowSession& session) {
    engine::PreferenceStore store((session.SaveDir() / "prefs.sqlite3").string());
    auto text = store.Get("UserData");
    if (!text) return -1;
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return -1;
    return doc["gameCityData"][0]["contenPlaneLevelArray0"]["contentPlaneLevelItem0"].get<int>();
}

TEST(PlanePurchaseTest, APlayerOpensTheFirstTowersPanelBuysAPlaneAndTheSaveKeepsIt) {
    if (std::string missing = WindowSession::MissingTools(); !missing.empty())
        GTEST_SKIP() << missing << "; the window test is skipped";
    WindowSession session;
    std::string error;
    ASSERT_TRUE(session.Start(kWidth, kHeight, "--language EN", error)) << error;

    // Earn: every tap speeds the tower's planes up for three seconds; the next tap comes once the
    // money figure has moved on from what it showed at this one.
    for (int i = 0; i < 8; ++i) {
        const Shot now = session.Screenshot("earning.png");
        ASSERT_TRUE(session.Click(kSpeedArea.x, kSpeedArea.y));
        const Seen earned = session.WaitForShot("earning.png", [&](const Shot& shot) { return testsupport::Difference(now, shot, kMoney) > 0.02; });
        ASSERT_TRUE(earned.met) << "the money figure did not change within " << earned.seconds << " s of tap " << i + 1;
    }
    const Shot map = session.Screenshot("map.png");
    ASSERT_TRUE(session.Click(kTower.x, kTower.y));
    const Seen opened = session.WaitForChange(map, kPanel, 0.3, "panel.png");
    ASSERT_TRUE(opened.met) << "the click on the tower opened no panel that held still within " << opened.seconds << " s";
    const Shot panel = opened.shot;

    // The button turns green once the next plane is affordable; the panel keeps the map earning.
    const Seen affordable = session.WaitForShot("button.png", [](const Shot& shot) { return Green(shot, kFirstBuyFace); }, 120.0);
    ASSERT_TRUE(affordable.met) << "the first plane's button did not turn green within " << affordable.seconds << " s";
    ASSERT_TRUE(session.Click(kFirstBuyButton.x, kFirstBuyButton.y));
    const Seen bought = session.WaitForChange(affordable.shot, kFirstRow, 0.02, "bought.png");
    EXPECT_TRUE(bought.met) << "the first plane's row did not change within " << bought.seconds << " s of the purchase";
    ASSERT_TRUE(session.Click(kCloseButton.x, kCloseButton.y));
    const Seen closed = session.WaitForShot("closed.png", [&](const Shot& shot) { return testsupport::Difference(panel, shot, kPanel) > 0.3; });
    EXPECT_TRUE(closed.met) << "the close button left the panel up (" << closed.seconds << " s)";
    ASSERT_TRUE(session.GameRunning());

    EXPECT_EQ(session.Quit(), 0) << "the game did not quit cleanly";
    EXPECT_EQ(SavedFirstTypePlanes(session), 2) << "the tower came with one plane and one was bought";
}

}  // namespace
