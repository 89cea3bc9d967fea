// A damaged preference store never locks the player out: the file is moved aside whole (with its
// WAL and shared-memory files), what can still be read of it goes into a fresh store, the game
// starts and says what happened, in its log and on screen.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <random>

#include "PlayedFolder.h"

namespace {

using namespace apptest;

std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(gen() & 0xff);
    return out;
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

/// The files the store was moved to ("prefs.sqlite3.broken-<date>" and its companions).
std::vector<fs::path> KeptFiles(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind("prefs.sqlite3.broken-", 0) == 0) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

struct DamageCase {
    const char* name;
    std::function<void(const fs::path& folder)> damage;
    bool progressCarried;  ///< the played game's progress comes back
};

TEST(DamagedStoreTest, EachDamagedStoreStartsAPlayableGameAndIsKeptAside) {
    const long long played = SavedLifetimeEarnings(PlayedFolder());
    ASSERT_GT(played, 0);
    const DamageCase cases[] = {
        {"random bytes", [](const fs::path& d) { WriteFile(d / "prefs.sqlite3", RandomBytes(8192, 1)); }, false},
        {"random bytes with WAL and shared memory",
         [](const fs::path& d) {
             WriteFile(d / "prefs.sqlite3", RandomBytes(8192, 2));
             WriteFile(d / "prefs.sqlite3-wal", RandomBytes(4000, 3));
             WriteFile(d / "prefs.sqlite3-shm", RandomBytes(32768, 4));
         },
         false},
        // The played store has three pages: the header, the table and its key index.
        {"cut after the table's page", [](const fs::path& d) { fs::resize_file(d / "prefs.sqlite3", 8192); }, true},
        {"cut inside the table's page", [](const fs::path& d) { fs::resize_file(d / "prefs.sqlite3", 4096 + 2000); }, false},
        {"zero-length file", [](const fs::path& d) { fs::resize_file(d / "prefs.sqlite3", 0); }, false},
        {"a database with another table of that name",
         [](const fs::path& d) {
             fs::remove(d / "prefs.sqlite3");
             sqlite3* db = nullptr;
             sqlite3_open((d / "prefs.sqlite3").c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE prefs (a INTEGER); INSERT INTO prefs VALUES (1);", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         false},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path d = CopyOfPlayedFolder();
        c.damage(d);
        std::map<std::string, std::string> before;
        for (const char* f : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"})
            if (fs::exists(d / f)) before[f] = testsupport::ReadFile(d / f);

        auto r = testsupport::RunAirport("--headless --frames 400 --data-dir " + Quote(d));
        EXPECT_EQ(r.status, 0) << r.output;
        std::string log = testsupport::ReadFile(d / "airport.log");
        EXPECT_NE(log.find("was damaged"), std::string::npos) << log;
        EXPECT_NE(log.find("game started in"), std::string::npos) << log;
        // A first start plays in Chinese.
        EXPECT_NE(log.find("notice shown to the player: 存档已损坏"), std::string::npos) << log;

        // Kept whole under one new name, each file with its own suffix; the database and its WAL byte
        // for byte (the shared-memory file is only a cache that SQLite may rewrite).
        auto kept = KeptFiles(d);
        ASSERT_EQ(kept.size(), before.size());
        for (const fs::path& k : kept) {
            std::string name = k.filename().string();
            std::string suffix = name.ends_with("-wal") || name.ends_with("-shm") ? name.substr(name.size() - 4) : "";
            ASSERT_TRUE(before.count("prefs.sqlite3" + suffix)) << name;
            EXPECT_EQ(name, kept.front().filename().string() + suffix);
            if (suffix != "-shm") EXPECT_TRUE(testsupport::ReadFile(k) == before["prefs.sqlite3" + suffix]) << name << " changed";
        }

        engine::PreferenceStore fresh((d / "prefs.sqlite3").string());
        ASSERT_TRUE(fresh.ok());
        EXPECT_FALSE(fresh.IntegrityProblem());
        long long now = SavedLifetimeEarnings(d);
        EXPECT_GE(now, 0) << "the started game saved its state";
        if (c.progressCarried) EXPECT_GE(now, played);
        fs::remove_all(d.parent_path());
    }
}

// A sound store whose values are garbage keeps the garbage aside and plays on with what reads.
TEST(DamagedStoreTest, GarbageValuesAreKeptAsideAndTheReadablePartPlaysOn) {
    struct GarbageCase {
        const char* name;
        std::string userData;
        std::string buffData;
        long long lifetimeAtLeast;  ///< what must survive of the player document
    };
    const GarbageCase cases[] = {
        {"random text", RandomBytes(300, 9), "\x01\x02", 0},
        {"cut-off document", R"({"currentMoney":"777","timeLifeEarnMoney":"123456","currentUserLevel":3,"gameCityData":[{"currentCi)",
         R"({"Double_BuffRemainTime":40,"Speed_)", 123456},
        {"members of the wrong kind", R"({"currentMoney":5,"timeLifeEarnMoney":"654321","currentUserLevel":"three"})", "[1,2]", 654321},
    };
    for (const GarbageCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path d = CopyOfPlayedFolder();
        {
            engine::PreferenceStore store((d / "prefs.sqlite3").string());
            ASSERT_TRUE(store.Set("UserData", c.userData));
            ASSERT_TRUE(store.Set("BuffData", c.buffData));
        }
        auto r = testsupport::RunAirport("--headless --frames 400 --data-dir " + Quote(d));
        EXPECT_EQ(r.status, 0) << r.output;
        std::string log = testsupport::ReadFile(d / "airport.log");
        EXPECT_NE(log.find("UserData is damaged"), std::string::npos) << log;
        EXPECT_NE(log.find("notice shown to the player"), std::string::npos) << log;
        EXPECT_TRUE(KeptFiles(d).empty()) << "the store itself was sound";
        EXPECT_EQ(StoreValue(d, "UserData_broken_1"), c.userData);
        EXPECT_EQ(StoreValue(d, "BuffData_broken_1"), c.buffData);
        EXPECT_GE(SavedLifetimeEarnings(d), c.lifetimeAtLeast);
        fs::remove_all(d.parent_path());
    }
}

}  // namespace
