// The real game in a real window: in a new game the player clicks the first city's third tower where
// it is drawn with the camera at rest, on its building rather than its mast, and the tower's panel
// opens (the tower is still locked, so it offers its unlock).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/WindowSession.h"

namespace {

using testsupport::Shot;
using testsupport::WindowSession;

constexpr int kWidth = 540, kHeight = 960;
constexpr testsupport::Box kPanel{60, 200, 420, 560};  // the middle of the window, where a panel opens

struct Point {
    int x, y;
};

/// The child object `name` of `parent` in the scene's JSON, or null.
const nlohmann::json* ChildNamed(const nlohmann::json& parent, const std::string& name) {
    const auto children = parent.find("children");
    if (children == parent.end() || !children->is_array()) return nullptr;
    for (const nlohmann::json& c : *children)
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

/// Where the scene puts the first city's third tower, and the window pixel of a point on its
/// building, with the camera at rest over (0, 1) (the camera's half height from the scene too).
bool BuildingOfTheThirdTower(Point& out, std::string& why) {
    std::ifstream in(std::filesystem::path(AIRPORT_SOURCE_DATA_DIR) / "Scenes" / "Game.json");
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    if (scene.is_discarded()) return why = "the scene does not parse", false;
    const nlohmann::json *root = nullptr, *camera = nullptr;
    for (const nlohmann::json& o : scene["objects"]) {
        if (o.value("name", "") == "MapRoot") root = &o;
        if (o.value("name", "") == "Main Camera") camera = &o;
    }
    const nlohmann::json* city = root ? ChildNamed(*root, "Map0") : nullptr;
    const nlohmann::json* towers = city ? ChildNamed(*city, "Towers") : nullptr;
    const nlohmann::json* tower = towers ? ChildNamed(*towers, "formItem2") : nullptr;
    if (!tower || !camera) return why = "no Map0/Towers/formItem2 or camera in the scene", false;
    float half = 5.0f;
    for (const nlohmann::json& c : (*camera)["components"])
        if (c.value("type", "") == "Camera") half = c.value("orthographicSize", half);
    const float scale = tower->contains("scale") ? (*tower)["scale"][1].get<float>() : 1.0f;
    const float cityY = (*city)["position"][1].get<float>();
    // Left of the mast and below the lock badge: the tower's building.
    const float x = (*tower)["position"][0].get<float>() - 0.85f * scale;
    const float y = cityY + (*tower)["position"][1].get<float>() - 0.85f * scale;
    const float ppu = static_cast<float>(kHeight) / (2.0f * half);
    out = {static_cast<int>(kWidth / 2.0f + x * ppu), static_cast<int>(kHeight / 2.0f - (y - 1.0f) * ppu)};
    return true;
}

TEST(ThirdTowerTapTest, AClickOnTheThirdTowersBuildingOpensItsPanel) {
    if (std::string missing = WindowSession::MissingTools(); !missing.empty())
        GTEST_SKIP() << missing << "; the window test is skipped";
    Point at{};
    std::string why;
    ASSERT_TRUE(BuildingOfTheThirdTower(at, why)) << why;
    ASSERT_TRUE(at.x > 0 && at.x < kWidth && at.y > 0 && at.y < kHeight) << "the tower is drawn off the window: " << at.x << ", " << at.y;
    WindowSession session;
    std::string error;
    ASSERT_TRUE(session.Start(kWidth, kHeight, "--language EN", error)) << error;
    // The map as the player sees it before the click, then the panel over it once it has opened.
    const Shot map = session.Screenshot("map.png");
    ASSERT_TRUE(map.ok()) << "no picture of the window";
    ASSERT_TRUE(session.Click(at.x, at.y));
    const testsupport::Seen opened = session.WaitForChange(map, kPanel, 0.3, "panel.png");
    EXPECT_TRUE(opened.met) << "the click at " << at.x << ", " << at.y << " on the tower opened no panel within "
                            << opened.seconds << " s";
    ASSERT_TRUE(session.GameRunning());
    EXPECT_EQ(session.Quit(), 0) << "the game did not quit cleanly";
}

}  // namespace
