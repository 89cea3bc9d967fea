// The real game in a real window, played with clicks only: the player taps the first tower's speed
// area to earn faster, opens the tower's plane panel with a click on the tower, waits until the next
// plane's button turns green, buys it, closes the panel and quits; the saved state has the plane.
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

// The 540 x 960 window shows the first city with the camera at rest over (0, 1), 96 pixels a unit,
// and the 1080 x 1920 canvas at half size.
constexpr int kWidth = 540, kHeight = 960;
struct Point {
    int x, y;
};
Point World(float x, float y) { return {static_cast<int>(270.0f + x * 96.0f), static_cast<int>(480.0f - (y - 1.0f) * 96.0f)}; }
Point Canvas(float x, float y) { return {static_cast<int>(270.0f + x * 0.5f), static_cast<int>(480.0f - y * 0.5f)}; }

// Where the first tower stands in the scene, and the panel's parts in its template.
const Point kTower = World(-1.6f, -0.85f);
const Point kSpeedArea = World(-0.7f, -1.45f);    // inside the tower's speed area, clear of the tower
const Point kFirstBuyButton = Canvas(250, 4);     // Content (0, -200) + row (0, 240) + button (250, -36)
const Point kFirstBuyFace = Canvas(150, -26);      // the button's face beside its text
const Point kCloseButton = Canvas(418, 548);

bool Green(const Shot& s, Point p) {
    int r = 0, g = 0, b = 0;
    s.At(p.x, p.y, r, g, b);
    return g > r + 40 && g > b + 20;
}

void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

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

    // Earn: every tap speeds the tower's planes up for three seconds.
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(session.Click(kSpeedArea.x, kSpeedArea.y));
        Wait(2500);
    }
    const Shot map = session.Screenshot("map.png");
    ASSERT_TRUE(session.Click(kTower.x, kTower.y));
    Wait(600);
    const Shot panel = session.Screenshot("panel.png");
    EXPECT_GT(testsupport::Difference(map, panel), 0.3) << "the click on the tower opened no panel";

    // The button turns green once the next plane is affordable; the panel keeps the map earning.
    bool affordable = false;
    for (int i = 0; i < 60 && !affordable; ++i) {
        affordable = Green(session.Screenshot("button.png"), kFirstBuyFace);
        if (!affordable) Wait(1000);
    }
    ASSERT_TRUE(affordable) << "the first plane's button never turned green";
    ASSERT_TRUE(session.Click(kFirstBuyButton.x, kFirstBuyButton.y));
    Wait(400);
    ASSERT_TRUE(session.Click(kCloseButton.x, kCloseButton.y));
    Wait(600);
    const Shot closed = session.Screenshot("closed.png");
    EXPECT_GT(testsupport::Difference(panel, closed), 0.3) << "the close button left the panel up";
    ASSERT_TRUE(session.GameRunning());

    EXPECT_EQ(session.Quit(), 0) << "the game did not quit cleanly";
    EXPECT_EQ(SavedFirstTypePlanes(session), 2) << "the tower came with one plane and one was bought";
}

}  // namespace
