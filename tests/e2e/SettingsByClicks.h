// The settings panel in the real 540 x 960 window, by clicks: where its controls are, the walk from
// the main screen to English with the sound off (checked on the panel's pictures), and the language
// and volumes the game keeps in its preference store.
// Header only: every file of a test folder that is compiled must be a test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/PlayerPrefs.h"
#include "support/WindowSession.h"

namespace settingsclicks {

using testsupport::Box;
using testsupport::Seen;
using testsupport::Shot;
using testsupport::WindowSession;

// Window pixels of a 540 x 960 window (half the 1080 x 1920 canvas).
constexpr int kSettingX = 50, kSettingY = 138;       // the main screen's settings button
constexpr int kLanguageX = 270, kLanguageY = 300;    // the panel's language button
constexpr int kEnglishX = 270, kEnglishY = 302;      // the first row of the language list
constexpr int kRussianX = 270, kRussianY = 709;      // its ninth and last row
constexpr int kListCloseX = 471, kListCloseY = 214;  // the list's close button
constexpr int kMusicX = 270, kMusicY = 575;          // the music button
constexpr int kCloseX = 270, kCloseY = 715;          // the panel's close button
// The panel's body, opaque over the map: what differs there is the panel's own.
constexpr int kPanelX = 60, kPanelY = 190, kPanelW = 420, kPanelH = 570;
constexpr int kMusicBoxX = 230, kMusicBoxY = 535, kMusicBoxW = 80, kMusicBoxH = 80;
constexpr Box kPanel{kPanelX, kPanelY, kPanelW, kPanelH};
constexpr Box kMusicBox{kMusicBoxX, kMusicBoxY, kMusicBoxW, kMusicBoxH};

/// Clicks at (x, y) and waits until `box` has changed from `before` and holds still again; the
/// picture then, or a failed expectation naming `what` that did not happen.
inline Shot ClickAndSettle(WindowSession& s, int x, int y, const Shot& before, const Box& box, double least,
                           const std::string& name, const std::string& what) {
    EXPECT_TRUE(s.Click(x, y)) << "xdotool could not click for " << what;
    const Seen seen = s.WaitForChange(before, box, least, name);
    EXPECT_TRUE(seen.met) << what << " did not show within " << seen.seconds << " s (last picture " << name << ")";
    return seen.met ? seen.shot : Shot{};
}

/// Share of the panel's body that differs between two pictures.
inline double PanelDifference(const Shot& a, const Shot& b) {
    return testsupport::Difference(a, b, kPanelX, kPanelY, kPanelW, kPanelH);
}

/// What the game keeps of the settings.
struct Kept {
    std::string language, volume, music, sound;
};

inline Kept Read(const std::filesystem::path& prefs) {
    Kept k;
    if (!engine::PlayerPrefs::Open(prefs.string())) return k;
    k.language = engine::PlayerPrefs::GetString("mLanguage");
    k.volume = engine::PlayerPrefs::GetString("GlobalVolume");
    k.music = engine::PlayerPrefs::GetString("GlobalBGM");
    k.sound = engine::PlayerPrefs::GetString("GlobalSound");
    engine::PlayerPrefs::Close();
    return k;
}

/// Opens the settings panel from the main screen; its picture.
inline Shot OpenSettings(WindowSession& s, const std::string& name) {
    const Shot before = s.Screenshot("before-" + name);
    if (!before.ok()) return {};
    return ClickAndSettle(s, kSettingX, kSettingY, before, kPanel, 0.3, name, "the settings panel");
}

/// Whether the music button shows the sound on: its "On" mark is a green disc, "Off" a grey one.
inline bool ShowsSoundOn(const Shot& s) {
    long green = 0, all = 0;
    for (int y = kMusicBoxY; y < kMusicBoxY + kMusicBoxH; ++y)
        for (int x = kMusicBoxX; x < kMusicBoxX + kMusicBoxW; ++x) {
            int r, g, b;
            s.At(x, y, r, g, b);
            green += g > 180 && g > r + 60 && g > b + 60;
            ++all;
        }
    return all > 0 && green * 5 > all;
}

/// The panel's pictures along the way: as it opened, with the language list up, in English, in
/// English with the sound on (when it was off and had to be switched on first) and with it off.
struct Pictures {
    Shot opened, list, english, on, silent;
};

/// From the main screen: opens the settings, chooses English in the language list, closes the
/// list and switches the sound off, checking each step on the panel's pictures. Sound that is off
/// already (a fresh installation starts silent) is switched on first, then off. The panel stays up.
inline Pictures ChooseEnglishAndSilence(WindowSession& s) {
    Pictures p;
    p.opened = OpenSettings(s, "settings-before.png");
    EXPECT_TRUE(p.opened.ok()) << "no screenshot";
    if (!p.opened.ok()) return p;

    p.list = ClickAndSettle(s, kLanguageX, kLanguageY, p.opened, kPanel, 0.1, "language-list.png", "the language list");
    EXPECT_GT(PanelDifference(p.opened, p.list), 0.1) << "the language list did not open";
    // The tick moves to English and the list's title changes language.
    const Shot chosen = ClickAndSettle(s, kEnglishX, kEnglishY, p.list, kPanel, 0.002, "language-en.png", "the choice of English");
    p.english = ClickAndSettle(s, kListCloseX, kListCloseY, chosen.ok() ? chosen : p.list, kPanel, 0.1, "settings-en.png",
                               "the settings panel after the language list");
    EXPECT_LT(PanelDifference(p.list, p.english), 1.0);
    EXPECT_GT(PanelDifference(p.opened, p.english), 0.01) << "the panel's texts did not change language";
    EXPECT_LT(testsupport::Difference(p.opened, p.english, kMusicBoxX, kMusicBoxY, kMusicBoxW, kMusicBoxH), 0.02)
        << "the sound mark changed with the language";

    if (!ShowsSoundOn(p.english)) {
        p.on = ClickAndSettle(s, kMusicX, kMusicY, p.english, kMusicBox, 0.1, "settings-en-on.png", "the sound switched on");
        EXPECT_TRUE(ShowsSoundOn(p.on)) << "the music button does not show the sound on";
        // Long enough to be heard.
        if (s.RecordingSound()) EXPECT_TRUE(s.WaitForSound()) << "nothing heard after the sound was switched on";
    }
    p.silent = ClickAndSettle(s, kMusicX, kMusicY, p.on.ok() ? p.on : p.english, kMusicBox, 0.1, "settings-en-off.png",
                              "the sound switched off");
    EXPECT_FALSE(ShowsSoundOn(p.silent)) << "the music button does not show the sound off";
    EXPECT_GT(testsupport::Difference(p.on.ok() ? p.on : p.english, p.silent, kMusicBoxX, kMusicBoxY, kMusicBoxW, kMusicBoxH), 0.1)
        << "the music button's mark did not change";
    return p;
}

/// Opens the settings at a later start and checks that they show English with the sound off, as
/// `chosen` left them (and not the panel as it first opened).
inline void ExpectEnglishAndSilent(WindowSession& s, const Pictures& chosen) {
    const Shot again = OpenSettings(s, "settings-next-start.png");
    ASSERT_TRUE(again.ok());
    EXPECT_LT(PanelDifference(chosen.silent, again), 0.01)
        << "the next start does not show the panel in English with the sound off";
    EXPECT_GT(PanelDifference(chosen.opened, again), 0.01);
}

/// Checks the kept settings: English, and every volume at 0.
inline void ExpectKeptEnglishAndSilent(const std::filesystem::path& prefs) {
    const Kept k = Read(prefs);
    EXPECT_EQ(k.language, "EN");
    EXPECT_EQ(k.volume + k.music + k.sound, "000") << "the volumes kept are not all off";
}

}  // namespace settingsclicks
