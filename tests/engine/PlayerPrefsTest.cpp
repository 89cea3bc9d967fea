// The preference store keeps values across a reopen and treats keys and values as plain data.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace {

class PlayerPrefsTest : public testsupport::EngineFixture {};

TEST_F(PlayerPrefsTest, ValuesSurviveAReopenOfTheFile) {
    std::string file = (TempDir() / "prefs.sqlite3").string();
    ASSERT_TRUE(engine::PlayerPrefs::Open(file));
    engine::PlayerPrefs::SetString("UserData", R"({"currentMoney":"123"})");
    engine::PlayerPrefs::SetInt("GlobalVolume", 1);
    engine::PlayerPrefs::SetFloat("GlobalBGM", 0.25f);
    engine::PlayerPrefs::SetString("gone", "x");
    engine::PlayerPrefs::DeleteKey("gone");
    engine::PlayerPrefs::Close();

    ASSERT_TRUE(engine::PlayerPrefs::Open(file));
    EXPECT_EQ(engine::PlayerPrefs::GetString("UserData"), R"({"currentMoney":"123"})");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GlobalVolume"), 1);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("GlobalBGM"), 0.25f);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("missing", "fallback"), "fallback");
}

TEST_F(PlayerPrefsTest, KeysAndValuesWithQuotesAreStoredVerbatim) {
    engine::PreferenceStore store(":memory:");
    ASSERT_TRUE(store.ok());
    const std::string key = "a'; DROP TABLE prefs; --";
    ASSERT_TRUE(store.Set(key, "it's \"quoted\"\n"));
    ASSERT_TRUE(store.Set("other", "1"));
    EXPECT_EQ(store.Get(key).value_or(""), "it's \"quoted\"\n");
    EXPECT_EQ(store.Get("other").value_or(""), "1");
}

TEST_F(PlayerPrefsTest, ANumberThatDoesNotParseGivesTheDefault) {
    engine::PlayerPrefs::SetString("n", "twelve");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("n", 7), 7);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("n", 0.5f), 0.5f);
}

TEST_F(PlayerPrefsTest, AnUnopenableFileIsRefusedAndTheStoreKeepsWorking) {
    engine::PlayerPrefs::SetString("k", "v");
    EXPECT_FALSE(engine::PlayerPrefs::Open((TempDir() / "no/such/dir/prefs.sqlite3").string()));
    EXPECT_EQ(engine::PlayerPrefs::GetString("k"), "v");
}

}  // namespace
