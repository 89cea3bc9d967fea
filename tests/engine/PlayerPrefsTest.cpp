// The preference store keeps values across a reopen and treats keys and values as plain data.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/PlayerPrefs.h"
#include "support/EngineFixture.h"

namespace {

// Checks the preference store through the static PlayerPrefs calls and through PreferenceStore
// objects built directly on a path. The static side keeps state between calls: Open chooses the
// file, the setters and getters then work on it, and Close comes before a reopen, so that values
// read later come from disk. lastRecovery belongs to the latest Open, which is why it is read
// straight after that call. Cases that need a file put it in the fixture's temporary folder.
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
    // The deletion has to reach the file as well; a key removed only in memory would be back after
    // the reopen.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("missing", "fallback"), "fallback");
}

TEST_F(PlayerPrefsTest, KeysAndValuesWithQuotesAreStoredVerbatim) {
    engine::PreferenceStore store(":memory:");
    ASSERT_TRUE(store.ok());
    // The quote would end an SQL string literal if the key were pasted into the statement text.
    // The second Set would then fail, because the table would be gone.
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
    // SQLite creates a missing file but not missing parent folders, so this Open fails. The value
    // written before it must still be readable, so a refused Open may not drop the store in use.
    EXPECT_FALSE(engine::PlayerPrefs::Open((TempDir() / "no/such/dir/prefs.sqlite3").string()));
    EXPECT_EQ(engine::PlayerPrefs::GetString("k"), "v");
}

}  // namespace

namespace {

// A store that cannot be reached at all (here a folder where the file should be) is no damage: it
// is refused, and nothing is moved.
TEST_F(PlayerPrefsTest, AnUnreachableStoreIsRefusedAndNotMovedAside) {
    auto dir = TempDir() / "prefs.sqlite3";
    std::filesystem::create_directories(dir);
    EXPECT_FALSE(engine::PlayerPrefs::Open(dir.string()));
    EXPECT_FALSE(engine::PlayerPrefs::lastRecovery());
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    // One entry means the folder alone: a copy set aside next to it would make the count 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(TempDir()), std::filesystem::directory_iterator()), 1);
}

TEST_F(PlayerPrefsTest, ADamagedStoreReportsWhatItKeptAndCarried) {
    auto file = TempDir() / "prefs.sqlite3";
    {
        // The inner block destroys this store before the file is cut, so its connection is closed
        // by then.
        engine::PreferenceStore store(file.string());
        ASSERT_TRUE(store.Apply({{"UserData", "{\"currentMoney\":\"7\"}"}, {"BuffData", "{}"}, {"gone", std::nullopt}}));
    }
    // Cut after the table's page: the rows are there, the key index is not.
    std::filesystem::resize_file(file, 8192);
    // Recovery happens inside Open, so the keys to look for must be set before it.
    engine::PreferenceRecovery::importantKeys = {"UserData", "BuffData"};
    ASSERT_TRUE(engine::PlayerPrefs::Open(file.string()));
    const auto& report = engine::PlayerPrefs::lastRecovery();
    ASSERT_TRUE(report);
    EXPECT_NE(report->problem.find("malformed"), std::string::npos) << report->problem;
    EXPECT_TRUE(std::filesystem::exists(report->keptAs));
    // The kept file has the size of the cut one, so it is the damaged store as found and not a
    // repaired copy.
    EXPECT_EQ(std::filesystem::file_size(report->keptAs), 8192u);
    EXPECT_EQ(report->carriedKeys, (std::vector<std::string>{"BuffData", "UserData"}));
    EXPECT_EQ(engine::PlayerPrefs::GetString("UserData"), "{\"currentMoney\":\"7\"}");
    // A clean reopen reports nothing.
    engine::PlayerPrefs::Close();
    ASSERT_TRUE(engine::PlayerPrefs::Open(file.string()));
    EXPECT_FALSE(engine::PlayerPrefs::lastRecovery());
}

// The browser copies the store to lasting storage after each change: the hook must run after every
// write that reached the file, and never for one that did not (nor for the in-memory store).
TEST_F(PlayerPrefsTest, TheWrittenHookRunsAfterEveryChangeThatReachedTheFile) {
    int calls = 0;
    struct Unhook {
        ~Unhook() { engine::PlayerPrefs::SetWrittenHook({}); }
    } unhook;
    engine::PlayerPrefs::SetWrittenHook([&] { ++calls; });
    engine::PlayerPrefs::SetString("before", "1");  // in memory: nothing to copy
    EXPECT_EQ(calls, 0);
    auto folder = TempDir() / "data";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(engine::PlayerPrefs::Open((folder / "prefs.sqlite3").string()));
    EXPECT_EQ(calls, 1);
    engine::PlayerPrefs::SetString("UserData", "{}");
    engine::PlayerPrefs::SetInt("GlobalVolume", 1);
    engine::PlayerPrefs::DeleteKey("GlobalVolume");
    ASSERT_TRUE(engine::PlayerPrefs::Apply({{"a", "1"}, {"b", std::nullopt}}));
    EXPECT_EQ(calls, 5);
    std::filesystem::remove_all(folder);
    engine::PlayerPrefs::SetString("UserData", "{\"currentMoney\":\"1\"}");
    EXPECT_TRUE(engine::PlayerPrefs::writeProblem());
    EXPECT_EQ(calls, 5);
    engine::PlayerPrefs::Close();
}

}  // namespace
