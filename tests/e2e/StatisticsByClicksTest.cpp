// The statistics panel in the real window, by clicks: the gear, then the settings' Statistics
// button opens it over the settings; after the player has bought a plane at the first tower, the
// panel opened again shows another "Planes bought" figure.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/PlayerPrefs.h"

#include "support/FirstTowerClicks.h"
#include "support/WindowSession.h"

namespace {

using testsupport::Box;
using testsupport::CanvasPixel;
using testsupport::kPanelBody;
using testsupport::Point;
using testsupport::Seen;
using testsupport::Shot;
using testsupport::VideoOnScreen;
using testsupport::WindowSession;

const Point kSetting{50, 138};                       // the top bar's gear
const Point kStatistics = CanvasPixel(235, -190);    // the settings' button group (0, 60) + button (235, -250)
const Point kClose = CanvasPixel(0, -470);           // both panels' close buttons
constexpr Box kPlanesBought{420, 392, 50, 26};       // the last digits of the statistics' fourth row
constexpr Box kInvestments{420, 473, 50, 26};        // ... of its sixth row
constexpr Box kVideos{420, 514, 50, 26};             // ... of its seventh row
const Point kInvest{475, 491};                       // the main screen's invest briefcase
const Point kInvestVideo = CanvasPixel(0, -450);     // the investment panel's video button
const Point kInvestAnyway = CanvasPixel(-205, -250); // the small-gain warning's video button
constexpr Box kWarning{40, 300, 460, 380};           // the warning over the investment panel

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

/// The saved document `key` of the session's store.
nlohmann::json Saved(const WindowSession& s, const char* key) {
    engine::PreferenceStore store((s.SaveDir() / "prefs.sqlite3").string());
    const auto text = store.Get(key);
    return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
}

// A player who has invested before (so the briefcase shows) invests again: the reset costs a video.
// The statistics then show one investment and one video more, and the save keeps both.
TEST(StatisticsByClicksTest, AnInvestmentByVideoCountsAnInvestmentAndAVideo) {
    if (std::string missing = WindowSession::MissingTools(); !missing.empty())
        GTEST_SKIP() << missing << "; the window test is skipped";
    WindowSession s;
    std::string error;
    ASSERT_TRUE(s.Start(540, 960, "--language EN", error)) << error;
    ASSERT_EQ(s.Quit(), 0);
    {
        nlohmann::json user = Saved(s, "UserData");
        ASSERT_TRUE(user.is_object());
        user["resetTimes"] = 1;
        user["isNewPlayerGuide"] = false;
        user["guideIndex"] = 3;
        engine::PreferenceStore store((s.SaveDir() / "prefs.sqlite3").string());
        ASSERT_TRUE(store.Set("UserData", user.dump()));
    }
    const nlohmann::json stats0 = Saved(s, "PlayerStats");
    ASSERT_TRUE(stats0.is_object());
    ASSERT_TRUE(s.Start(540, 960, "--language EN", error)) << error;

    const Shot before = OpenStatistics(s, "statistics-before");
    ASSERT_TRUE(before.ok());
    BackToMap(s, before);

    const Shot map = s.Screenshot("map.png");
    ASSERT_TRUE(s.Click(kInvest.x, kInvest.y));
    const Seen panel = s.WaitForChange(map, kPanelBody, 0.3, "invest.png");
    ASSERT_TRUE(panel.met) << "the briefcase opened no investment panel within " << panel.seconds << " s";
    // The button works once the desktop layer has loaded its first video: a player taps again until
    // something comes. A reset that gains little asks first, and its own button plays the video.
    Seen video;
    for (int tap = 0; tap < 30 && !video.met; ++tap) {
        const Shot now = s.Screenshot("tap.png");
        ASSERT_TRUE(s.Click(kInvestVideo.x, kInvestVideo.y));
        const Seen answer = s.WaitForShot("answer.png", [&](const Shot& shot) {
            return VideoOnScreen(shot) || testsupport::Difference(now, shot, kWarning) > 0.2;
        }, 5.0);
        if (answer.met && !VideoOnScreen(answer.shot)) {
            ASSERT_TRUE(s.WaitForSteady(kWarning, "warning.png").met);
            ASSERT_TRUE(s.Click(kInvestAnyway.x, kInvestAnyway.y));
        }
        video = answer.met && VideoOnScreen(answer.shot) ? answer : s.WaitForShot("video.png", VideoOnScreen, 5.0);
    }
    ASSERT_TRUE(video.met) << "no video after the investment's buttons";
    const Seen over = s.WaitForShot("over.png", [](const Shot& shot) { return !VideoOnScreen(shot); });
    ASSERT_TRUE(over.met) << "the video stand-in did not end within " << over.seconds << " s";
    const Seen map2 = s.WaitForSteady(kPanelBody, "after-reset.png");
    ASSERT_TRUE(map2.met);

    const Shot after = OpenStatistics(s, "statistics-after");
    ASSERT_TRUE(after.ok());
    EXPECT_GT(testsupport::Difference(before, after, kInvestments), 0.02) << "the investments figure did not change";
    EXPECT_GT(testsupport::Difference(before, after, kVideos), 0.02) << "the videos watched figure did not change";
    ASSERT_TRUE(s.GameRunning());
    ASSERT_EQ(s.Quit(), 0);
    const nlohmann::json stats = Saved(s, "PlayerStats");
    ASSERT_TRUE(stats.is_object());
    EXPECT_EQ(stats.value("investmentsMade", -1), stats0.value("investmentsMade", -1) + 1);
    EXPECT_EQ(stats.value("videosWatched", -1), stats0.value("videosWatched", -1) + 1);
    EXPECT_EQ(Saved(s, "UserData").value("resetTimes", -1), 2);
}

}  // namespace
