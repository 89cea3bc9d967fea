// The settings panel in the real 540 x 960 window, by clicks: where its controls are, the walk from
// the main screen to English with the sound off (checked on the panel's pictures), and the language
// and volumes the game keeps in its preference store.
// Header only: every file of a test folder that is compiled must be a test.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/PlayerPrefs.h"
#include "support/WindowSession.h"

namespace settingsclicks {

using testsupport::Shot;
using testsupport::WindowSession;

// Window pixels of a 540 x 960 window (half the 1080 x 1920 canvas).
constexpr int kSettingX = 50, kSettingY = 138;       // the main screen's settings button
constexpr int kLanguageX = 270, kLanguageY = 300;    // the panel's language button
constexpr int kEnglishX = 270, kEnglishY = 302;      // the first row of the language list
constexpr int kListCloseX = 471, kListCloseY = 214;  // the list's close button
constexpr int kMusicX = 270, kMusicY = 575;          // the music button
constexpr int kCloseX = 270, kCloseY = 715;          // the panel's close button
// The panel's body, opaque over the map: what differs there is the panel's own.
constexpr int kPanelX = 60, kPanelY = 190, kPanelW = 420, kPanelH = 570;
constexpr int kMusicBoxX = 230, kMusicBoxY = 535, kMusicBoxW = 80, kMusicBoxH = 80;

inline void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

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
    if (!s.Click(kSettingX, kSettingY)) return {};
    Wait(800);
    return s.Screenshot(name);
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

    EXPECT_TRUE(s.Click(kLanguageX, kLanguageY));
    Wait(600);
    p.list = s.Screenshot("language-list.png");
    EXPECT_GT(PanelDifference(p.opened, p.list), 0.1) << "the language list did not open";
    EXPECT_TRUE(s.Click(kEnglishX, kEnglishY));
    Wait(600);
    EXPECT_TRUE(s.Click(kListCloseX, kListCloseY));
    Wait(600);
    p.english = s.Screenshot("settings-en.png");
    EXPECT_LT(PanelDifference(p.list, p.english), 1.0);
    EXPECT_GT(PanelDifference(p.opened, p.english), 0.01) << "the panel's texts did not change language";
    EXPECT_LT(testsupport::Difference(p.opened, p.english, kMusicBoxX, kMusicBoxY, kMusicBoxW, kMusicBoxH), 0.02)
        << "the sound mark changed with the language";

    if (!ShowsSoundOn(p.english)) {
        EXPECT_TRUE(s.Click(kMusicX, kMusicY));
        Wait(1200);  // long enough to be heard
        p.on = s.Screenshot("settings-en-on.png");
        EXPECT_TRUE(ShowsSoundOn(p.on)) << "the music button does not show the sound on";
    }
    EXPECT_TRUE(s.Click(kMusicX, kMusicY));
    Wait(600);
    p.silent = s.Screenshot("settings-en-off.png");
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
