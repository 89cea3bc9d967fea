// A damaged preference store never locks the player out: the file is kept aside whole (with its
// WAL and shared-memory files), what can still be read of it goes into a fresh store, the game
// starts and says what happened (progress restored, or a new game), in its log and on screen.
#include <gtest/gtest.h>

#include <algorithm>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <random>

#include <nlohmann/json.hpp>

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

/// The notice text of `key` in Chinese (a first start, and the played game, play in Chinese).
std::string ChineseText(const std::string& key) {
    auto table = nlohmann::json::parse(testsupport::ReadFile(fs::path(AIRPORT_SOURCE_DATA_DIR) / "Configs" / "Language.json"));
    for (const auto& row : table["unti"])
        if (row["ID"] == key) return row["CN"].get<std::string>();
    return "";
}

/// The played store's bytes with `edit` applied.
std::string Edited(const std::function<void(std::string&)>& edit) {
    std::string bytes = testsupport::ReadFile(PlayedFolder() / "prefs.sqlite3");
    edit(bytes);
    return bytes;
}

struct DamageCase {
    std::string name;
    std::function<void(const fs::path& folder)> damage;
};

/// Every kind of damage: cuts, flipped header bits, the schema number, files of one byte, a renamed
/// or foreign table, zeroed pages, garbage. The played store's first three 4096-byte pages are the
/// header with the table list, the table and its key index; the saved game's text may run on over
/// overflow pages, whose damage is the saved game's (a broken document), not the store's.
std::vector<DamageCase> DamageCases() {
    std::vector<DamageCase> cases;
    auto write = [](std::string bytes) { return [bytes](const fs::path& d) { WriteFile(d / "prefs.sqlite3", bytes); }; };
    for (std::size_t length : {0, 1, 99, 100, 511, 4096, 4096 + 2000, 8192, 8192 + 100, 12288 - 1000})
        cases.push_back({"cut at " + std::to_string(length), [length](const fs::path& d) { fs::resize_file(d / "prefs.sqlite3", length); }});
    for (int byte : {0, 10, 16, 17, 18, 19, 21, 28, 29, 100, 103, 105})
        for (int bit : {0, 5})
            cases.push_back({"bit " + std::to_string(bit) + " of byte " + std::to_string(byte) + " flipped",
                             write(Edited([=](std::string& b) { b[static_cast<std::size_t>(byte)] ^= static_cast<char>(1 << bit); }))});
    cases.push_back({"write version 3 (byte 18)", write(Edited([](std::string& b) { b[18] = 3; }))});
    cases.push_back({"schema format 5", write(Edited([](std::string& b) { b[44] = b[45] = b[46] = 0, b[47] = 5; }))});
    cases.push_back({"schema format 0xffffffff", write(Edited([](std::string& b) { b[44] = b[45] = b[46] = b[47] = '\xff'; }))});
    for (char c : {'\0', 'x', '\xff'}) cases.push_back({"one byte " + std::to_string(static_cast<unsigned char>(c)), write(std::string(1, c))});
    cases.push_back({"the table renamed", [](const fs::path& d) {
                         sqlite3* db = nullptr;
                         sqlite3_open((d / "prefs.sqlite3").c_str(), &db);
                         sqlite3_exec(db, "ALTER TABLE prefs RENAME TO settings", nullptr, nullptr, nullptr);
                         sqlite3_close(db);
                     }});
    cases.push_back({"a database with another table of that name", [](const fs::path& d) {
                         fs::remove(d / "prefs.sqlite3");
                         sqlite3* db = nullptr;
                         sqlite3_open((d / "prefs.sqlite3").c_str(), &db);
                         sqlite3_exec(db, "CREATE TABLE prefs (a INTEGER); INSERT INTO prefs VALUES (1);", nullptr, nullptr, nullptr);
                         sqlite3_close(db);
                     }});
    for (unsigned seed = 1; seed <= 6; ++seed)
        cases.push_back({"random pages zeroed, seed " + std::to_string(seed), write(Edited([seed](std::string& b) {
                             std::mt19937 gen(seed);
                             const std::size_t pages = std::min<std::size_t>(b.size() / 4096, 3);
                             for (std::size_t n = 0, count = 1 + gen() % 2; n < count; ++n)
                                 std::fill_n(b.begin() + static_cast<std::ptrdiff_t>((gen() % pages) * 4096), 4096, '\0');
                         }))});
    cases.push_back({"random bytes", write(RandomBytes(8192, 1))});
    cases.push_back({"random bytes with WAL and shared memory", [](const fs::path& d) {
                         WriteFile(d / "prefs.sqlite3", RandomBytes(8192, 2));
                         WriteFile(d / "prefs.sqlite3-wal", RandomBytes(4000, 3));
                         WriteFile(d / "prefs.sqlite3-shm", RandomBytes(32768, 4));
                     }});
    return cases;
}

/// Whether every page of the played store that holds part of `text` (the saved game, which may run
/// on over overflow pages) is still there, unchanged, in `damaged`.
bool TextPagesWhole(const std::string& played, const std::string& damaged, const std::string& text) {
    constexpr std::size_t kPage = 4096, kPiece = 64;
    for (std::size_t at = 0; at + kPage <= played.size(); at += kPage) {
        const std::string_view page(played.data() + at, kPage);
        bool holds = false;
        for (std::size_t k = 0; !holds && k + kPiece <= text.size(); k += kPiece) holds = page.find(text.substr(k, kPiece)) != page.npos;
        if (holds && (damaged.size() < at + kPage || damaged.compare(at, kPage, page) != 0)) return false;
    }
    return true;
}

TEST(DamagedStoreTest, EachDamagedStoreStartsAPlayableGameAndIsKeptAside) {
    const long long played = SavedLifetimeEarnings(PlayedFolder());
    ASSERT_GT(played, 0);
    const std::string playedText = StoreValue(PlayedFolder(), "UserData");
    const std::string playedBytes = testsupport::ReadFile(PlayedFolder() / "prefs.sqlite3");
    int carried = 0;
    for (const DamageCase& c : DamageCases()) {
        SCOPED_TRACE(c.name);
        fs::path d = CopyOfPlayedFolder();
        c.damage(d);
        std::map<std::string, std::string> before;
        for (const char* f : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"})
            if (fs::exists(d / f)) before[f] = testsupport::ReadFile(d / f);
        // The progress must come back whenever its text is still whole in what was damaged.
        const bool textLeft = TextPagesWhole(playedBytes, before["prefs.sqlite3"], playedText);

        auto r = testsupport::RunAirport("--headless --frames 400 --data-dir " + Quote(d));
        EXPECT_EQ(r.status, 0) << r.output;
        std::string log = testsupport::ReadFile(d / "airport.log");
        EXPECT_NE(log.find("was damaged"), std::string::npos) << log;
        EXPECT_NE(log.find("game started in"), std::string::npos) << log;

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
        if (textLeft) {
            EXPECT_GE(now, played) << "the progress was in the file";
            ++carried;
        }
        // The notice says which it was, and where the damaged file is.
        const bool restored = now >= played;
        const std::string notice = "notice shown to the player: " + ChineseText(restored ? "Save repaired" : "Save lost");
        const std::string keptName = kept.front().filename().string();
        const std::string shown = notice.substr(0, notice.find("{0}")) + keptName;
        EXPECT_NE(log.find(shown), std::string::npos) << "expected: " << shown << "\n" << log;
        fs::remove_all(d.parent_path());
    }
    EXPECT_GT(carried, 20) << "cases whose progress was still in the file";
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

/// A copy of the played folder whose store has a newer player document in its WAL, not yet in the
/// file (as a game killed between two checkpoints leaves it), and whose header is then damaged so that
/// SQLite reads nothing. The newer document's text.
std::string WithNewerProgressInTheWal(const fs::path& d) {
    auto doc = nlohmann::json::parse(StoreValue(d, "UserData"));
    doc["timeLifeEarnMoney"] = std::to_string(std::stoll(doc["timeLifeEarnMoney"].get<std::string>()) + 1000);
    const std::string newer = doc.dump();
    sqlite3* db = nullptr;
    sqlite3_open((d / "prefs.sqlite3").c_str(), &db);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "UPDATE prefs SET value = ?1 WHERE key = 'UserData'", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, newer.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_close(db);
    std::string bytes = testsupport::ReadFile(d / "prefs.sqlite3");
    bytes[16] ^= 1;  // the page size
    WriteFile(d / "prefs.sqlite3", bytes);
    return newer;
}

// The newest readable value of each key is the one carried over: here the WAL's, which SQLite cannot
// reach through the damaged header.
TEST(DamagedStoreTest, TheNewestValueInTheWalIsCarriedOver) {
    fs::path d = CopyOfPlayedFolder();
    const std::string newer = WithNewerProgressInTheWal(d);
    ASSERT_TRUE(fs::exists(d / "prefs.sqlite3-wal"));
    auto r = testsupport::RunAirport("--headless --frames 1 --data-dir " + Quote(d));
    EXPECT_EQ(r.status, 0) << r.output;
    auto saved = nlohmann::json::parse(StoreValue(d, "UserData"));
    EXPECT_GE(std::stoll(saved["timeLifeEarnMoney"].get<std::string>()),
              std::stoll(nlohmann::json::parse(newer)["timeLifeEarnMoney"].get<std::string>()));
    fs::remove_all(d.parent_path());
}

// A kill at any point of the repair leaves either the damaged store where it was (with its WAL kept
// aside) or the whole new store; the next start finishes the repair with everything that was readable.
TEST(DamagedStoreTest, AKillAtAnyPointOfTheRepairLosesNothing) {
    using Step = engine::PreferenceRecovery::Step;
    for (Step stop : {Step::KeptAside, Step::Salvaged, Step::NewStoreHalfWritten, Step::NewStoreWritten, Step::CompanionsRemoved,
                      Step::PutInPlace}) {
        SCOPED_TRACE("killed at step " + std::to_string(static_cast<int>(stop)));
        fs::path d = CopyOfPlayedFolder();
        const std::string newer = WithNewerProgressInTheWal(d);
        const fs::path file = d / "prefs.sqlite3";
        const std::string damaged = testsupport::ReadFile(file), wal = testsupport::ReadFile(d / "prefs.sqlite3-wal");

        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::PreferenceRecovery::importantKeys = {"UserData", "BuffData"};
            engine::PlayerPrefs::Open(file.string(), [stop](Step step) {
                if (step == stop) ::raise(SIGKILL);
                return true;
            });
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        // What the next start finds: the damaged file where it was, or the new store holding it all.
        if (testsupport::ReadFile(file) != damaged) {
            EXPECT_FALSE(fs::exists(d / "prefs.sqlite3-wal")) << "the damaged store's WAL beside the new store";
            engine::PreferenceStore found(file.string());
            ASSERT_TRUE(found.ok()) << found.problem();
            EXPECT_EQ(found.Get("UserData").value_or(""), newer);
        }
        // Kept aside before anything else: the store, its WAL and its shared memory.
        auto kept = KeptFiles(d);
        ASSERT_EQ(kept.size(), 3u);
        EXPECT_TRUE(testsupport::ReadFile(kept[0]) == damaged);
        EXPECT_TRUE(testsupport::ReadFile(kept[0].string() + "-wal") == wal);

        auto r = testsupport::RunAirport("--headless --frames 60 --data-dir " + Quote(d));
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(KeptFiles(d).size(), 3u) << "a repair done again keeps the damaged files once";
        auto saved = nlohmann::json::parse(StoreValue(d, "UserData"));
        EXPECT_GE(std::stoll(saved["timeLifeEarnMoney"].get<std::string>()),
                  std::stoll(nlohmann::json::parse(newer)["timeLifeEarnMoney"].get<std::string>()));
        for (const auto& e : fs::directory_iterator(d)) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name.find(".recovered") == std::string::npos && name.find(".salvage") == std::string::npos) << name << " left behind";
        }
        fs::remove_all(d.parent_path());
    }
}

}  // namespace
