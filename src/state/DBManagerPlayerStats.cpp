// DBManager lifetime statistics: the "PlayerStats" document in the preference store. A damaged
// document is kept aside under "PlayerStats_broken_<n>" and logged, like the other saved documents;
// what could be read is kept and the rest starts from the player's progress.
#include "state/DBManager.h"

#include <cctype>
#include <limits>
#include <utility>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "state/GameDataUtils.h"
#include "state/MemberReader.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

constexpr const char* kPlayerStats = DBManager::kPlayerStatsKey;

/// Whether `text` reads "yyyy-mm-dd".
bool IsDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    const int month = std::stoi(text.substr(5, 2)), day = std::stoi(text.substr(8, 2));
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

/// Reads the members of a statistics document; a member of the wrong kind or out of range keeps its
/// value and is noted as damage.
void ReadStats(const json& doc, PlayerStatistics& s, std::vector<std::string>& problems) {
    const MemberReader r(doc, "", problems);
    s.timePlayed = r.Whole("timePlayed", s.timePlayed, 0, std::numeric_limits<std::int64_t>::max());
    s.lifetimeEarnings = r.Big("lifetimeEarnings", s.lifetimeEarnings);
    s.bestIncome = r.Big("bestIncome", s.bestIncome);
    for (auto [name, count] : {std::pair{"planesBought", &s.planesBought}, {"levelsReached", &s.levelsReached},
                               {"investmentsMade", &s.investmentsMade}, {"videosWatched", &s.videosWatched},
                               {"monstersShotDown", &s.monstersShotDown}, {"superPlanesCaught", &s.superPlanesCaught}})
        *count = r.Int(name, *count, 0);
    if (const json* v = r.Find("startDate")) {
        if (v->is_string() && IsDate(v->get_ref<const std::string&>())) s.startDate = v->get<std::string>();
        else r.Damaged("startDate", *v, "a date text \"yyyy-mm-dd\"");
    }
}

/// The statistics a game has before any were kept: a new game's start today; a game saved before
/// there were statistics keeps what its progress tells (earnings, levels, resets, first day).
PlayerStatistics StatsFromProgress() {
    PlayerStatistics s;
    s.startDate = engine::Clock::Current().LocalTimeText("%Y-%m-%d");
    if (GameDataUtils::isFirstRegister) return s;
    const UserCurrentData& u = GameDataUtils::_userData;
    s.lifetimeEarnings = u.timeLifeEarnMoney;
    s.levelsReached = u.currentUserLevel > 1 ? u.currentUserLevel - 1 : 0;
    s.investmentsMade = u.resetTimes;
    const std::string birth = engine::PlayerPrefs::GetString("birthDay");
    const std::string date = birth.size() == 8 ? birth.substr(0, 4) + "-" + birth.substr(4, 2) + "-" + birth.substr(6, 2) : "";
    if (IsDate(date)) s.startDate = date;
    return s;
}

}  // namespace

void DBManager::LoadPlayerStats() {
    GameDataUtils::_playerStats = StatsFromProgress();
    const std::string text = engine::PlayerPrefs::GetString(kPlayerStats);
    if (text.empty()) return;
    const json doc = json::parse(text, nullptr, false);
    std::vector<std::string> problems;
    if (doc.is_discarded() || !doc.is_object()) problems.push_back("not a JSON object");
    else ReadStats(doc, GameDataUtils::_playerStats, problems);
    if (problems.empty()) return;
    const std::string aside = KeepAside(kPlayerStats, text);
    damageFoundOnLoad = true;
    std::string joined;
    for (const auto& p : problems) joined += (joined.empty() ? "" : "; ") + p;
    engine::Log::Error(std::string(kPlayerStats) + " is damaged (" + joined + "); its stored text is kept under \"" + aside +
                       "\" and what could not be read starts from the progress");
}

std::string DBManager::BuildPlayerStatsText() {
    const PlayerStatistics& s = GameDataUtils::_playerStats;
    ordered_json doc = ordered_json::object();
    doc["timePlayed"] = s.timePlayed;
    doc["lifetimeEarnings"] = s.lifetimeEarnings.ToString();
    doc["bestIncome"] = s.bestIncome.ToString();
    doc["planesBought"] = s.planesBought;
    doc["levelsReached"] = s.levelsReached;
    doc["investmentsMade"] = s.investmentsMade;
    doc["videosWatched"] = s.videosWatched;
    doc["monstersShotDown"] = s.monstersShotDown;
    doc["superPlanesCaught"] = s.superPlanesCaught;
    doc["startDate"] = s.startDate;
    return doc.dump();
}

void DBManager::SavePlayerStats() {
    // Before the player state is loaded the statistics are zero: they must not replace the saved ones.
    if (!GameDataUtils::_gameCityDataList) return;
    engine::PlayerPrefs::SetString(kPlayerStats, BuildPlayerStatsText());
}

std::vector<std::string> DBManager::PlayerStatsProblems(const json& doc) {
    if (!doc.is_object()) return {"not a JSON object"};
    std::vector<std::string> problems;
    PlayerStatistics scratch;
    ReadStats(doc, scratch, problems);
    return problems;
}
