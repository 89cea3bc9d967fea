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

}  // namespace
