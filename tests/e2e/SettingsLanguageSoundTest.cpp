// The settings panel in the real window, by mouse clicks only: the player switches the language to
// English and the sound off, quits, and at the next start the game is still in English and silent.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/PlayerPrefs.h"
#include "SettingsByClicks.h"

namespace {

using testsupport::WindowSession;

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
    const settingsclicks::Pictures chosen = settingsclicks::ChooseEnglishAndSilence(s);
    ASSERT_TRUE(chosen.silent.ok());
    EXPECT_TRUE(settingsclicks::ShowsSoundOn(chosen.opened)) << "the panel opened with the kept sound on showing off";
    EXPECT_FALSE(chosen.on.ok()) << "one click switched the sound off";
    ASSERT_EQ(s.Quit(), 0) << "the game did not quit cleanly";
    settingsclicks::ExpectKeptEnglishAndSilent(prefs);

    // The next start, with nothing said on the command line.
    ASSERT_TRUE(s.Start(540, 960, "--seed 4", error)) << error;
    settingsclicks::ExpectEnglishAndSilent(s, chosen);
    ASSERT_EQ(s.Quit(), 0);
    settingsclicks::ExpectKeptEnglishAndSilent(prefs);
}

// Russian is the last row of the list: a player who reads only Russian finds it and plays in it.
TEST(SettingsLanguageSoundTest, RussianIsChosenByItsRowInTheList) {
    if (std::string missing = WindowSession::MissingTools(); !missing.empty())
        GTEST_SKIP() << missing << " not installed (scripts/setup-deps installs them); the window test is skipped";
    using namespace settingsclicks;
    WindowSession s;
    std::filesystem::create_directories(s.SaveDir());
    const std::filesystem::path prefs = s.SaveDir() / "prefs.sqlite3";
    ASSERT_TRUE(engine::PlayerPrefs::Open(prefs.string()));
    engine::PlayerPrefs::SetString("UserData", R"({"isNewPlayerGuide":false})");
    engine::PlayerPrefs::Close();

    std::string error;
    ASSERT_TRUE(s.Start(540, 960, "--language EN --seed 3", error)) << error;
    const Shot opened = OpenSettings(s, "settings-en.png");
    ASSERT_TRUE(opened.ok());
    const Shot list = ClickAndSettle(s, kLanguageX, kLanguageY, opened, kPanel, 0.1, "language-list.png", "the language list");
    ASSERT_TRUE(list.ok());
    const Shot chosen = ClickAndSettle(s, kRussianX, kRussianY, list, kPanel, 0.002, "language-ru.png", "the choice of Russian");
    ASSERT_TRUE(chosen.ok());
    const Shot russian = ClickAndSettle(s, kListCloseX, kListCloseY, chosen, kPanel, 0.1, "settings-ru.png", "the settings panel after the list");
    EXPECT_GT(PanelDifference(opened, russian), 0.01) << "the panel's texts did not change language";
    ASSERT_EQ(s.Quit(), 0) << "the game did not quit cleanly";
    EXPECT_EQ(Read(prefs).language, "RU");
}

}  // namespace
