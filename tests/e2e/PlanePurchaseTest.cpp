// The real game in a real window, played with clicks only: the player taps the first tower's speed
// area to earn faster, opens the tower's plane panel with a click on the tower, waits until the next
// plane's button turns green, buys it, closes the panel and quits; the saved state has the plane.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/PlayerPrefs.h"
#include "support/FirstTowerClicks.h"
#include "support/WindowSession.h"

namespace {

using testsupport::WindowSession;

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
    ASSERT_TRUE(session.Start(540, 960, "--language EN", error)) << error;

    ASSERT_TRUE(testsupport::EarnBySpeedTaps(session, 8));
    ASSERT_TRUE(testsupport::BuyFirstPlane(session));
    ASSERT_TRUE(session.GameRunning());

    EXPECT_EQ(session.Quit(), 0) << "the game did not quit cleanly";
    EXPECT_EQ(SavedFirstTypePlanes(session), 2) << "the tower came with one plane and one was bought";
}

}  // namespace
