// The lifetime statistics in the store: kept through a save and a new start, carried by an export
// and an import (a save without them starts them from its progress), and a damaged value taken as
// a damaged entry: kept aside, logged, the rest read, and refused by an import.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/SaveTransfer.h"
#include "engine/PlayerPrefs.h"
#include "state/DBManager.h"
#include "state/GameDataUtils.h"
#include "world/WorldFixture.h"

namespace {

// Each test puts known figures into the shared GameDataUtils::_playerStats, writes them to the
// preference store, changes the store or passes it through SaveTransfer, then calls Restart and
// compares what comes back. The figures are all different, so two members swapped on the way would
// show, and the lifetime earnings exceed 64 bits, so a narrower integer could not carry them.
// Tests that edit the stored text do so after SaveData, which would otherwise write over the edit.
PlayerStatistics Played() {
    PlayerStatistics s;
    s.timePlayed = 3725;
    s.lifetimeEarnings = BigInteger::Parse("98765432109876543210");
    s.bestIncome = BigInteger::Parse("1234567");
    s.planesBought = 7;
    s.levelsReached = 11;
    s.investmentsMade = 2;
    s.videosWatched = 5;
    s.monstersShotDown = 3;
    s.superPlanesCaught = 4;
    s.startDate = "2026-12-24";
    return s;
}

// Returns one bool for all ten members, so a failure does not say which one differs. A member
// added to PlayerStatistics has to be added here and given a value in Played, or its loss would
// pass unnoticed.
bool Same(const PlayerStatistics& a, const PlayerStatistics& b) {
    return a.timePlayed == b.timePlayed && a.lifetimeEarnings == b.lifetimeEarnings && a.bestIncome == b.bestIncome &&
           a.planesBought == b.planesBought && a.levelsReached == b.levelsReached && a.investmentsMade == b.investmentsMade &&
           a.videosWatched == b.videosWatched && a.monstersShotDown == b.monstersShotDown &&
           a.superPlanesCaught == b.superPlanesCaught && a.startDate == b.startDate;
}

class PlayerStatsStoreTest : public worldtest::WorldFixture {
protected:
    /// A new start on the same store: everything read back from it.
    void Restart() {
        // Clearing the memory first means that figures matching afterwards must have come from the
        // store. User data is loaded before the statistics, so the progress they may have to start
        // from is already in place.
        GameDataUtils::_playerStats = PlayerStatistics{};
        db->LoadUserData();
        db->LoadBuffData();
        db->LoadPlayerStats();
    }
};

TEST_F(PlayerStatsStoreTest, KeptThroughASaveAndANewStart) {
    GameDataUtils::_playerStats = Played();
    db->SaveData();
    Restart();
    EXPECT_TRUE(Same(GameDataUtils::_playerStats, Played()));
    EXPECT_FALSE(DBManager::damageFoundOnLoad);
}

TEST_F(PlayerStatsStoreTest, CarriedByAnExportAndAnImport) {
    GameDataUtils::_playerStats = Played();
    db->SaveData();
    std::string error;
    const auto exported = SaveTransfer::BuildExport(error);
    ASSERT_TRUE(exported) << error;
    EXPECT_TRUE(nlohmann::json::parse(*exported).contains("PlayerStats"));

    // Another game in the folder, with other statistics, is replaced by the import.
    GameDataUtils::_playerStats = PlayerStatistics{};
    // 99 marks the game about to be replaced: it must be gone from the loaded statistics, which
    // have 7 planes, and turn up in the backup.
    GameDataUtils::_playerStats.planesBought = 99;
    db->SaveData();
    std::string backup;
    ASSERT_TRUE(SaveTransfer::Import(*exported, error, backup)) << error;
    Restart();
    EXPECT_TRUE(Same(GameDataUtils::_playerStats, Played()));
    // The replaced game's statistics are kept with it.
    const auto kept = nlohmann::json::parse(engine::PlayerPrefs::GetString(backup));
    // Parsed twice, because the backup holds each entry's stored text as a JSON string, while an
    // export holds the statistics as a nested object.
    EXPECT_EQ(nlohmann::json::parse(kept["PlayerStats"].get<std::string>())["planesBought"], 99);
}

TEST_F(PlayerStatsStoreTest, ASaveFromBeforeTheStatisticsStartsThemFromItsProgress) {
    GameDataUtils::_userData.currentUserLevel = 9;
    GameDataUtils::_userData.resetTimes = 2;
    GameDataUtils::_userData.timeLifeEarnMoney = BigInteger(5550000);
    db->SaveData();
    // Removed after SaveData, which writes this entry along with the rest; what remains is
    // progress without statistics.
    engine::PlayerPrefs::DeleteKey("PlayerStats");
    engine::PlayerPrefs::SetString("birthDay", "20260315");
    Restart();
    const PlayerStatistics& s = GameDataUtils::_playerStats;
    // One less than the current level: a game at level 9 has reached 8 new levels. Planes bought
    // start at 0, having no such figure to start from.
    EXPECT_EQ(s.levelsReached, 8);
    EXPECT_EQ(s.investmentsMade, 2);
    EXPECT_EQ(s.lifetimeEarnings, BigInteger(5550000));
    EXPECT_EQ(s.startDate, "2026-03-15");
    EXPECT_EQ(s.planesBought, 0);
    EXPECT_FALSE(DBManager::damageFoundOnLoad);

    // An export of such a save has no statistics; importing it starts them afresh the same way.
    std::string error, backup;
    const auto exported = SaveTransfer::BuildExport(error);
    ASSERT_TRUE(exported) << error;
    EXPECT_FALSE(nlohmann::json::parse(*exported).contains("PlayerStats"));
    // Full statistics are stored before the import so that a leftover would be noticed: if the
    // import kept the old entry, planesBought would come back as 7 instead of 0.
    GameDataUtils::_playerStats = Played();
    db->SaveData();
    ASSERT_TRUE(SaveTransfer::Import(*exported, error, backup)) << error;
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("PlayerStats"));
    Restart();
    EXPECT_EQ(GameDataUtils::_playerStats.planesBought, 0);
    EXPECT_EQ(GameDataUtils::_playerStats.levelsReached, 8);
}

TEST_F(PlayerStatsStoreTest, ADamagedValueIsADamagedEntry) {
    GameDataUtils::_playerStats = Played();
    db->SaveData();
    struct Case {
        const char* member;
        nlohmann::json value;
    };
    // One kind of damage per row: text for a number, a negative count, a fraction for whole
    // seconds, a stray letter among digits, a negative amount, and a month 13.
    const Case cases[] = {
        {"planesBought", "seven"},
        {"videosWatched", -1},
        {"timePlayed", 1.5},
        {"lifetimeEarnings", "12x"},
        {"bestIncome", "-3"},
        {"startDate", "2026-13-01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // Starts each round from good figures again, since the previous Restart left a damaged
        // member behind and BuildPlayerStatsText writes what is in memory.
        GameDataUtils::_playerStats = Played();
        nlohmann::json doc = nlohmann::json::parse(DBManager::BuildPlayerStatsText());
        doc[c.member] = c.value;
        const std::string text = doc.dump();
        engine::PlayerPrefs::SetString("PlayerStats", text);
        // The export refuses to carry it until the game has repaired the save.
        std::string error;
        EXPECT_FALSE(SaveTransfer::BuildExport(error));
        Restart();
        EXPECT_TRUE(DBManager::damageFoundOnLoad);
        const std::string aside = DBManager::KeepAside("PlayerStats", text);
        EXPECT_EQ(engine::PlayerPrefs::GetString(aside), text) << "the damaged text is kept aside";
        // Every other member was read.
        PlayerStatistics expected = Played();
        PlayerStatistics& got = GameDataUtils::_playerStats;
        // The damaged member is copied from the result, so its replacement value is left open; the
        // comparison then covers the nine others.
        if (std::string(c.member) == "planesBought") expected.planesBought = got.planesBought;
        if (std::string(c.member) == "videosWatched") expected.videosWatched = got.videosWatched;
        if (std::string(c.member) == "timePlayed") expected.timePlayed = got.timePlayed;
        if (std::string(c.member) == "lifetimeEarnings") expected.lifetimeEarnings = got.lifetimeEarnings;
        if (std::string(c.member) == "bestIncome") expected.bestIncome = got.bestIncome;
        if (std::string(c.member) == "startDate") expected.startDate = got.startDate;
        EXPECT_TRUE(Same(got, expected));
    }
}

TEST_F(PlayerStatsStoreTest, AnImportWithDamagedStatisticsChangesNothing) {
    GameDataUtils::_playerStats = Played();
    db->SaveData();
    std::string error, backup;
    auto doc = nlohmann::json::parse(*SaveTransfer::BuildExport(error));
    // The rest of the document stays a valid export, so the refusal can only come from this
    // member, and the error has to name both entry and member.
    doc["PlayerStats"]["monstersShotDown"] = "many";
    const std::string before = engine::PlayerPrefs::GetString("PlayerStats");
    EXPECT_FALSE(SaveTransfer::Import(doc.dump(), error, backup));
    EXPECT_NE(error.find("PlayerStats: \"monstersShotDown\""), std::string::npos) << error;
    EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerStats"), before);
    // An entry that is not an object at all is refused too, not taken as absent statistics.
    doc["PlayerStats"] = 3;
    EXPECT_FALSE(SaveTransfer::Import(doc.dump(), error, backup));
}

}  // namespace
