// The settings panel in the real window, by mouse clicks only: the player switches the language to
// English and the sound off, quits, and at the next start the game is still in English and silent.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/PlayerPrefs.h"
#include "support/WindowSession.h"

namespace {

using testsupport::Shot;
using testsupport::WindowSession;

// Window pixels of a 540 x 960 window (half the 1080 x 1920 canvas).
constexpr int kSettingX = 50, kSettingY = 138;          // the main screen's settings button
constexpr int kLanguageX = 270, kLanguageY = 300;       // the panel's language button
constexpr int kEnglishX = 270, kEnglishY = 302;         // the first row of the language list
constexpr int kListCloseX = 471, kListCloseY = 214;     // the list's close button
constexpr int kMusicX = 270, kMusicY = 575;             // the music button
// The panel's body, opaque over the map: what differs there is the panel's own.
constexpr int kPanelX = 60, kPanelY = 190, kPanelW = 420, kPanelH = 570;
constexpr int kMusicBoxX = 230, kMusicBoxY = 535, kMusicBoxW = 80, kMusicBoxH = 80;

void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

struct Kept {
    std::string language, volume, music, sound;
};

Kept Read(const std::filesystem::path& prefs) {
    Kept k;
    if (!engine::PlayerPrefs::Open(prefs.string())) return k;
    k.language = engine::PlayerPrefs::GetString("mLanguage");
    k.volume = engine::PlayerPrefs::GetString("GlobalVolume");
    k.music = engine::PlayerPrefs::GetString("GlobalBGM");
    k.sound = engine::PlayerPrefs::GetString("GlobalSound");
    engine::PlayerPrefs::Close();
    return k;
}

TEST(SettingsLanguageSoundTest, TheLanguageAndTheSoundChosenInTheSettingsAreKeptForTheNextStart) {
    if (std::string missing = WindowSession::MissingTools(); !missing.empty())
        GTEST_SKIP() << missing << " not installed (scripts/setup-deps installs them); the window test is skipped";
    WindowSession s;
    // A player past the guide with sound on, on a first start otherwise: the game comes up in Chinese.
    std::filesystem::create_directories(s.SaveDir());
    const std::filesystem::path prefs = s.SaveDir() / "prefs.sqlite3";
    ASSERT_TRUE(engine::PlayerPrefs::Open(prefs.string()));
    engine::PlayerPrefs::SetString("UserData", R"({"isNewPlayerGuide":false})");
    for (const char* key : {"GlobalVolume", "GlobalBGM", "GlobalSound"}) engine::PlayerPrefs::SetString(key, "1");
    engine::PlayerPrefs::Close();

    std::string error;
    ASSERT_TRUE(s.Start(540, 960, "--seed 3", error)) << error;
    ASSERT_TRUE(s.Click(kSettingX, kSettingY));
    Wait(800);
    const Shot chinese = s.Screenshot("settings-cn.png");
    ASSERT_TRUE(chinese.ok()) << "no screenshot";

    ASSERT_TRUE(s.Click(kLanguageX, kLanguageY));
    Wait(600);
    const Shot list = s.Screenshot("language-list.png");
    EXPECT_GT(testsupport::Difference(chinese, list, kPanelX, kPanelY, kPanelW, kPanelH), 0.1) << "the language list did not open";
    ASSERT_TRUE(s.Click(kEnglishX, kEnglishY));
    Wait(600);
    ASSERT_TRUE(s.Click(kListCloseX, kListCloseY));
    Wait(600);
    const Shot english = s.Screenshot("settings-en.png");
    EXPECT_LT(testsupport::Difference(list, english, kPanelX, kPanelY, kPanelW, kPanelH), 1.0);
    EXPECT_GT(testsupport::Difference(chinese, english, kPanelX, kPanelY, kPanelW, kPanelH), 0.01)
        << "the panel's texts did not change language";
    EXPECT_LT(testsupport::Difference(chinese, english, kMusicBoxX, kMusicBoxY, kMusicBoxW, kMusicBoxH), 0.02)
        << "the sound mark changed with the language";

    ASSERT_TRUE(s.Click(kMusicX, kMusicY));
    Wait(600);
    const Shot silent = s.Screenshot("settings-en-off.png");
    EXPECT_GT(testsupport::Difference(english, silent, kMusicBoxX, kMusicBoxY, kMusicBoxW, kMusicBoxH), 0.1)
        << "the music button does not show the sound off";

    ASSERT_EQ(s.Quit(), 0) << "the game did not quit cleanly";
    Kept first = Read(prefs);
    EXPECT_EQ(first.language, "EN");
    EXPECT_EQ(first.volume + first.music + first.sound, "000");

    // The next start, with nothing said on the command line.
    ASSERT_TRUE(s.Start(540, 960, "--seed 4", error)) << error;
    ASSERT_TRUE(s.Click(kSettingX, kSettingY));
    Wait(800);
    const Shot again = s.Screenshot("settings-next-start.png");
    ASSERT_TRUE(again.ok());
    EXPECT_LT(testsupport::Difference(silent, again, kPanelX, kPanelY, kPanelW, kPanelH), 0.01)
        << "the next start does not show the panel in English with the sound off";
    EXPECT_GT(testsupport::Difference(chinese, again, kPanelX, kPanelY, kPanelW, kPanelH), 0.01);
    ASSERT_EQ(s.Quit(), 0);
    Kept second = Read(prefs);
    EXPECT_EQ(second.language, "EN");
    EXPECT_EQ(second.volume + second.music + second.sound, "000") << "the next start stayed silent";
}

}  // namespace
