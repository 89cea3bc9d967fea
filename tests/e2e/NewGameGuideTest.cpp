// A new game's guide played in the real window with clicks only: the finger shows the first tower's
// speed area, taps where it points earn until the guide's mark, the finger moves to the Airline button, a click
// there buys the first Airline step and the finger goes. The same player then switches the game to
// English and silence in the settings; the next start is English and silent, on the screen, in its
// sound output and in what it saved.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "support/GameProcess.h"
#include "ui/guide/UINewPlayerGuidePanel.h"
#include "SettingsByClicks.h"

namespace {

using testsupport::Box;
using testsupport::Seen;
using testsupport::Shot;
using testsupport::WindowSession;
using Clock = std::chrono::steady_clock;

struct Point {
    int x, y;
};

// The 540 x 960 window: the first city with the camera at rest over (0, 1), 960 / 14 pixels a unit,
// and the 1080 x 1920 canvas at half size.
// The first tower's speed-area point, on its apron just below the tower (whose middle is at 140, 675).
constexpr Point kFirstTower{140, 734};
constexpr Point kAirlineCount{472, 889};  // the count of Airline steps on the Airline button
constexpr Box kAirlineButton{368, 840, 154, 104};
constexpr Point kSuperPanelClose{471, 324};  // the super plane panel's close button
// Texts the language change refreshes: the three bottom buttons' titles and the level on the top bar.
constexpr Box kBottomTitles{20, 843, 500, 28};
constexpr Box kLevelText{405, 95, 110, 20};
// The tapping rhythm of a player following the finger: a tap's speed-up lasts three seconds.
constexpr double kTapEvery = 0.7;
constexpr int kNear = 24;  ///< how far from its target the finger's tip may be seen, in pixels
constexpr int64_t kGuideMark = UINewPlayerGuidePanel::kGuideMoney;

size_t Occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

/// The super plane panel's red close button is on screen (either side of its white cross).
bool SuperPanelUp(const Shot& shot) {
    if (!shot.ok()) return false;
    for (int dx : {-15, 15}) {
        int r, g, b;
        shot.At(kSuperPanelClose.x + dx, kSuperPanelClose.y, r, g, b);
        if (r < 220 || g > 150 || b > 150) return false;
    }
    return true;
}

double Differs(const Shot& a, const Shot& b, const Box& r) { return testsupport::Difference(a, b, r.x, r.y, r.w, r.h); }

/// The finger as a picture shows it: its tip, or none when it is off screen.
struct Finger {
    bool shown = false;
    Point tip{0, 0};
    bool Near(Point p) const { return shown && std::abs(tip.x - p.x) <= kNear && std::abs(tip.y - p.y) <= kNear; }
};

bool Skin(int r, int g, int b) { return r >= 247 && std::abs(g - 217) <= 8 && std::abs(b - 184) <= 8; }

/// Finds the finger by its skin colour, around the middle of the skin seen (a coin's edge can come
/// close to that colour); the tip is the top of the pointing finger.
Finger FindFinger(const Shot& s) {
    Finger f;
    if (!s.ok()) return f;
    std::vector<Point> skin;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            int r, g, b;
            s.At(x, y, r, g, b);
            if (Skin(r, g, b)) skin.push_back({x, y});
        }
    if (skin.size() < 300) return f;
    std::vector<int> xs, ys;
    for (const Point& p : skin) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    std::nth_element(xs.begin(), xs.begin() + xs.size() / 2, xs.end());
    std::nth_element(ys.begin(), ys.begin() + ys.size() / 2, ys.end());
    const Point middle{xs[xs.size() / 2], ys[ys.size() / 2]};
    std::vector<Point> hand;
    for (const Point& p : skin)
        if (std::abs(p.x - middle.x) <= 60 && std::abs(p.y - middle.y) <= 60) hand.push_back(p);
    if (hand.size() < 300) return f;
    int top = s.height;
    for (const Point& p : hand) top = std::min(top, p.y);
    long sum = 0;
    int n = 0;
    for (const Point& p : hand)
        if (p.y < top + 6) {
            sum += p.x;
            ++n;
        }
    f.shown = true;
    f.tip = {static_cast<int>(sum / n), top + 4};
    return f;
}

std::string Describe(const Finger& f) {
    return f.shown ? "at (" + std::to_string(f.tip.x) + ", " + std::to_string(f.tip.y) + ")" : "hidden";
}

/// Waits until a picture of the window shows the finger as `wanted` says; the last finger seen.
template <class F> Finger WaitForFinger(WindowSession& s, F wanted, double seconds, Shot* last = nullptr) {
    const Seen seen = s.WaitForShot("finger.png", [&](const Shot& shot) { return wanted(FindFinger(shot)); }, seconds);
    if (seen.met && last) *last = seen.shot;
    return FindFinger(seen.shot);
}

/// The samples of the game's sound output, s16 stereo; empty when there is none.
std::vector<int16_t> Samples(const std::filesystem::path& raw) {
    std::ifstream in(raw, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> out(bytes.size() / 2);
    if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
}

bool AllSilent(const std::vector<int16_t>& samples) {
    for (int16_t v : samples)
        if (v != 0) return false;
    return true;
}

nlohmann::json SavedUser(const std::filesystem::path& prefs) {
    if (!engine::PlayerPrefs::Open(prefs.string())) return {};
    const std::string text = engine::PlayerPrefs::GetString("UserData");
    engine::PlayerPrefs::Close();
    return nlohmann::json::parse(text, nullptr, false);
}

enum class Guide { done, monster, failed };

/// Plays the guide's first two steps by clicks. The first monster may come out meanwhile: its
/// departure ends the guide, as it should, so that game can no longer show the steps.
Guide PlayGuide(WindowSession& s, Shot& beforePurchase, Point& airlineTip) {
    const Finger onTower = WaitForFinger(s, [](const Finger& f) { return f.Near(kFirstTower); }, testsupport::kPictureDeadline);
    EXPECT_TRUE(onTower.Near(kFirstTower)) << "a new game's finger is not on the first tower: " << Describe(onTower);
    if (!onTower.Near(kFirstTower)) return Guide::failed;

    // Taps where the finger points, on the tower's speed area clear of the tower itself (whose own tap
    // opens its plane panel), speed its planes up for three seconds each. The picture gives the tip
    // only roughly; the player taps the spot it points at.
    const Point tap = kFirstTower;
    const auto began = Clock::now();
    int taps = 0, lost = 0;
    size_t superPlanesClosed = 0;
    Finger f = onTower;
    while (Clock::now() - began < std::chrono::seconds(600)) {
        const std::string log = testsupport::ReadFile(s.SaveDir() / "airport.log");
        if (log.find("monster appears in") != std::string::npos) return Guide::monster;
        EXPECT_TRUE(s.Click(tap.x, tap.y));
        ++taps;
        // The next tap comes when the finger has moved on, or a player's moment later.
        Seen seen = s.WaitForShot("tapping.png", [](const Shot& shot) { return FindFinger(shot).Near(kAirlineCount); }, kTapEvery);
        Shot shot = std::move(seen.shot);
        f = FindFinger(shot);
        if (f.Near(kAirlineCount)) {
            beforePurchase = std::move(shot);
            break;
        }
        // The finger stays on the tower until the mark. A picture may catch the one frame between the
        // two places, when it is hidden; more than that is a fault.
        lost = f.Near(kFirstTower) ? 0 : lost + 1;
        // A super plane crossing the tower catches a tap, as it would a player's, and its panel's mask
        // covers the finger: the player closes it and taps on.
        if (lost > 0 && Occurrences(log, "super plane appears") > superPlanesClosed && SuperPanelUp(shot)) {
            ++superPlanesClosed;
            EXPECT_TRUE(s.Click(kSuperPanelClose.x, kSuperPanelClose.y));
            const Seen closed = s.WaitForShot("super-closed.png", [](const Shot& shot) { return !SuperPanelUp(shot); });
            EXPECT_TRUE(closed.met) << "the super plane panel stayed up " << closed.seconds << " s after its close button";
            lost = 0;
            continue;
        }
        EXPECT_LT(lost, 4) << "the finger left the first tower before the mark: " << Describe(f);
        if (lost >= 4) return Guide::failed;
        if (!s.GameRunning()) return Guide::failed;
    }
    std::cout << taps << " taps, " << std::chrono::duration<double>(Clock::now() - began).count()
              << " s until the finger moved\n";
    EXPECT_TRUE(f.Near(kAirlineCount)) << "the finger never moved to the Airline button: " << Describe(f);
    if (!f.Near(kAirlineCount)) return Guide::failed;
    airlineTip = f.tip;
    return Guide::done;
}

TEST(NewGameGuideTest, ANewPlayerFollowsTheFingerToTheFirstAirlineStepThenPlaysOnInEnglishWithoutSound) {
    if (std::string missing = WindowSession::MissingTools(); !missing.empty())
        GTEST_SKIP() << missing << " not installed (scripts/setup-deps installs them); the window test is skipped";
    std::unique_ptr<WindowSession> s;
    Shot beforePurchase;
    Point airlineTip{};
    Guide played = Guide::monster;
    for (int seed = 21; seed < 24 && played == Guide::monster; ++seed) {
        if (s) std::cout << "the first monster came out during the guide, which it then ends: a new game\n";
        s = std::make_unique<WindowSession>();
        s->RecordSound(s->Dir() / "sound-1.raw");
        std::string error;
        // A new game: no save, no language chosen.
        ASSERT_TRUE(s->Start(540, 960, "--seed " + std::to_string(seed), error)) << error;
        played = PlayGuide(*s, beforePurchase, airlineTip);
    }
    ASSERT_TRUE(played == Guide::done) << "the guide could not be played to the Airline step";

    // The click where the finger points buys the first Airline step; the finger goes.
    ASSERT_TRUE(s->Click(airlineTip.x, airlineTip.y));
    Shot mainChinese;
    const Finger gone = WaitForFinger(*s, [](const Finger& f) { return !f.shown; }, testsupport::kPictureDeadline, &mainChinese);
    EXPECT_FALSE(gone.shown) << "the finger stayed after the Airline step was bought: " << Describe(gone);
    EXPECT_GT(Differs(beforePurchase, mainChinese, kAirlineButton), 0.02) << "the Airline button did not change";

    // A fresh installation starts silent, until the player switches the sound on.
    const std::vector<int16_t> silentStart = Samples(s->Dir() / "sound-1.raw");
    EXPECT_FALSE(silentStart.empty()) << "the game wrote no sound output";
    EXPECT_TRUE(AllSilent(silentStart)) << "a new game is not silent before the sound is switched on";

    // The settings: English, then the sound on and off. The main screen's texts follow the language.
    const settingsclicks::Pictures chosen = settingsclicks::ChooseEnglishAndSilence(*s);
    ASSERT_TRUE(chosen.silent.ok());
    ASSERT_TRUE(s->Click(settingsclicks::kCloseX, settingsclicks::kCloseY));
    // The panel goes, then the texts under it hold still.
    const Seen panelGone = s->WaitForShot("main-en.png", [&](const Shot& shot) { return settingsclicks::PanelDifference(chosen.silent, shot) > 0.3; });
    ASSERT_TRUE(panelGone.met) << "the settings panel stayed up " << panelGone.seconds << " s after its close button";
    const Seen settled = s->WaitForSteady(kBottomTitles, "main-en.png");
    ASSERT_TRUE(settled.met) << "the bottom buttons never held still (" << settled.seconds << " s)";
    const Shot mainEnglish = settled.shot;
    EXPECT_GT(Differs(mainChinese, mainEnglish, kBottomTitles), 0.05) << "the bottom buttons' titles did not change language";
    EXPECT_GT(Differs(mainChinese, mainEnglish, kLevelText), 0.05) << "the level text did not change language";

    ASSERT_EQ(s->Quit(), 0) << "the game did not quit cleanly";
    const std::filesystem::path prefs = s->SaveDir() / "prefs.sqlite3";
    settingsclicks::ExpectKeptEnglishAndSilent(prefs);
    const nlohmann::json user = SavedUser(prefs);
    ASSERT_TRUE(user.is_object() && user["gameCityData"].is_array() && !user["gameCityData"].empty()) << user;
    // The guide moves on to its monster step once the Airline step is bought and the mark is held
    // again; below it the finger stays hidden.
    const int64_t money = std::stoll(user.value("currentMoney", std::string("0")));
    EXPECT_EQ(user.value("guideIndex", -1), money >= kGuideMark ? 2 : 1) << "with " << money << " saved";
    EXPECT_TRUE(user.value("isNewPlayerGuide", false));
    EXPECT_TRUE(user.value("isFirstMonster", false));
    EXPECT_EQ(user["gameCityData"][0].value("currentStationLevel", 0), 2) << "one Airline step bought";
    EXPECT_GE(std::stoll(user.value("timeLifeEarnMoney", std::string("0"))), kGuideMark) << "the mark was earned";
    const std::vector<int16_t> firstSound = Samples(s->Dir() / "sound-1.raw");
    EXPECT_FALSE(AllSilent(firstSound)) << "the sound switched on was not heard, so the silence later proves nothing";

    // The next start, with nothing said on the command line: English on the screen, no finger, and
    // silence.
    s->RecordSound(s->Dir() / "sound-2.raw");
    std::string error;
    ASSERT_TRUE(s->Start(540, 960, "--seed 30", error)) << error;
    const Seen english = s->WaitForShot("main-next-start.png", [&](const Shot& shot) {
        return Differs(mainEnglish, shot, kBottomTitles) < 0.02 && Differs(mainEnglish, shot, kLevelText) < 0.02;
    });
    EXPECT_TRUE(english.met) << "the next start did not show its texts in English within " << english.seconds << " s";
    const Shot nextStart = english.shot;
    EXPECT_LT(Differs(mainEnglish, nextStart, kBottomTitles), 0.02) << "the next start's bottom buttons are not in English";
    EXPECT_LT(Differs(mainEnglish, nextStart, kLevelText), 0.02) << "the next start's level text is not in English";
    EXPECT_FALSE(FindFinger(nextStart).shown) << "the guide's finger came back";
    settingsclicks::ExpectEnglishAndSilent(*s, chosen);
    ASSERT_EQ(s->Quit(), 0);
    settingsclicks::ExpectKeptEnglishAndSilent(prefs);
    const std::vector<int16_t> secondSound = Samples(s->Dir() / "sound-2.raw");
    EXPECT_FALSE(secondSound.empty()) << "the next start wrote no sound output at all";
    EXPECT_TRUE(AllSilent(secondSound)) << "the next start is not silent";
}

}  // namespace
