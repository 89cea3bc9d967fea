// DBManager player state: the "UserData" and "BuffData" documents in the preference store, the
// new-game state, the investment reset's progress reset and the write-back of the current city.
//
// A stored document that cannot be read whole is never dropped: its text is copied to
// "<key>_broken_<n>" before anything else happens, the damage is logged, and the player keeps every
// member that could still be read.
#include "state/DBManager.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "state/GameDataUtils.h"
#include "state/MemberReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Moves player progress and boost times between GameDataUtils and two JSON documents in the
// preference store. Loading goes from ReadStored, which sorts the text into absent, readable or
// broken, through MemberReader, which replaces unusable members by defaults and collects the
// problems, to ReportDamage, which keeps the original text under another key. Saving builds each
// text from the same globals and is refused until a city list exists. SaveData first copies the
// city being played into that list. The city names should be loaded before LoadUserData, because
// cities absent from the save are added from them.
constexpr const char* kUserData = "UserData";
constexpr const char* kBuffData = "BuffData";

/// A document read from the preference store.
struct StoredDocument {
    // None is set when the store returns an empty text, and the loaders treat it as no save at
    // all. Broken leads to a damage report there, even when every member could be recovered.
    enum class Kind { None, Object, Broken };
    Kind kind = Kind::None;
    json doc;              ///< the object; for Broken, what could be read of it
    std::string text;      ///< the stored text
    std::string problem;   ///< why it is Broken
};

/// The members of a cut-off or garbled object text that were read whole before the damage (a member
/// whose value was cut off reads as null); an empty object when the text does not start as one.
json ReadablePart(const std::string& text) {
    json partial;
    // The second argument turns exceptions off, so the parser stops at the damage and `partial`
    // keeps what was built so far. For {"resetTimes":3,"currentUserLevel": it holds 3 and a null,
    // and MemberReader later replaces the null with the default 1.
    nlohmann::detail::json_sax_dom_parser<json> builder(partial, false);
    // The result is ignored because a failed parse is expected here. The last argument allows text
    // after the object: {"resetTimes":3} followed by junk is Broken for ReadStored, yet its member
    // is still recovered.
    json::sax_parse(text, &builder, json::input_format_t::json, false);
    return partial.is_object() ? partial : json::object();
}

StoredDocument ReadStored(std::string_view key) {
    StoredDocument out;
    out.text = engine::PlayerPrefs::GetString(key);
    if (out.text.empty()) return out;
    try {
        out.doc = json::parse(out.text);
    } catch (const json::exception& e) {
        out.kind = StoredDocument::Kind::Broken;
        out.problem = std::string("not valid JSON: ") + e.what();
        out.doc = ReadablePart(out.text);
        return out;
    }
    if (!out.doc.is_object()) {
        out.kind = StoredDocument::Kind::Broken;
        out.problem = "not a JSON object";
        out.doc = json::object();
        return out;
    }
    out.kind = StoredDocument::Kind::Object;
    return out;
}

/// Planes of one type a tower can buy.
constexpr std::int32_t kMaxPlanesOfAType = 3;

/// The highest user level: the last of the level-up table, where it is loaded.
std::int32_t UserLevelCap() {
    std::int32_t cap = std::numeric_limits<std::int32_t>::max();
    if (const auto& rows = GameDataUtils::_userLevelUpOriginData; rows && !rows->empty()) {
        cap = 1;
        for (const UserLevelUpData& row : *rows) cap = std::max(cap, row.Lv);
    }
    return cap;
}

/// The highest Profit level: the bottom bar's, and no further than the multiplier table reaches.
std::int32_t ProfitLevelCap() {
    std::int32_t cap = GameDataUtils::maxBottomProfitButtonLevel;
    if (const auto& rows = GameDataUtils::profitMultiList; rows && !rows->empty())
        cap = std::min(cap, static_cast<std::int32_t>(rows->size()));
    return cap;
}

SharedList<std::int32_t> NewGameCounters(int tower) {
    auto counters = MakeSharedList<std::int32_t>(std::vector<std::int32_t>(GameDataUtils::maxStationCount, 0));
    // Only the first tower starts with something: with 4 counters, tower 0 gives 1,0,0,0 and the
    // others 0,0,0,0. The size test covers a maxStationCount of zero.
    if (tower == 0 && !counters->empty()) (*counters)[0] = 1;
    return counters;
}

/// One city object of "gameCityData"; `previous` gives the name and lock state an absent member takes.
GameCityData ReadCity(const json& object, std::size_t index, const GameCityData* previous, std::vector<std::string>& problems) {
    MemberReader r(object, "gameCityData entry " + std::to_string(index) + ": ", problems);
    GameCityData city;
    city.currentCity = r.Text("currentCity", previous ? previous->currentCity : std::string());
    city.currentCityIndex = 0;
    city.UnLock = r.Bool("UnLock", previous ? previous->UnLock : false);
    city.currentProfitLevel = r.Int("currentProfitLevel", 1, 1, ProfitLevelCap());
    city.currentSpeedLevel = r.Int("currentSpeedLevel", 1, 1, GameDataUtils::maxBottomSpeedButtonLevel);
    city.currentStationLevel = r.Int("currentStationLevel", 1, 1, GameDataUtils::maxBottomAirlineButtonLevel);
    city.StationInfoList = MakeSharedList<StationData>();
    for (int k = 0; k < GameDataUtils::maxStationCount; ++k) {
        StationData station;
        std::string arrayName = "contenPlaneLevelArray" + std::to_string(k);
        const json* counters = r.Find(arrayName);
        if (counters && counters->is_object()) {
            station.contentPlaneLevel = MakeSharedList<std::int32_t>();
            MemberReader items(*counters, "gameCityData entry " + std::to_string(index) + " " + arrayName + ": ", problems);
            std::size_t count = counters->size();
            if (count > static_cast<std::size_t>(GameDataUtils::maxStationCount)) {
                items.Note("holds " + std::to_string(count) + " counters, one per plane type is " +
                           std::to_string(GameDataUtils::maxStationCount));
                count = static_cast<std::size_t>(GameDataUtils::maxStationCount);
            }
            for (std::size_t l = 0; l < count; ++l)
                station.contentPlaneLevel->push_back(items.Int("contentPlaneLevelItem" + std::to_string(l), 0, 0, kMaxPlanesOfAType));
            // Fewer counters than plane types would leave the tower view reading past the list.
            while (station.contentPlaneLevel->size() < static_cast<std::size_t>(GameDataUtils::maxStationCount))
                station.contentPlaneLevel->push_back(0);
        } else {
            if (counters) r.Damaged(arrayName, *counters, "a JSON object");
            station.contentPlaneLevel = NewGameCounters(k);
        }
        station.isUnLock = r.Bool("ContenPlaneStaiontisUnLock" + std::to_string(k), false);
        city.StationInfoList->push_back(std::move(station));
    }
    return city;
}

void SetNewGamePlayerValues() {
    auto& u = GameDataUtils::_userData;
    u.currentMoney = 0;
    u.timeLifeEarnMoney = 0;
    u.resetProfitMutil = 100.0f;
    u.resetTimes = 0;
    u.isAlreadShowInvest = false;
    u.currentUserLevel = 1;
    u.currentExp = 0;
    u.isNewPlayerGuide = true;
    u.guideIndex = 0;
    u.isFirstMonster = true;
    // These three live outside _userData, so resetting that record does not cover them.
    GameDataUtils::isEvaluate = false;
    GameDataUtils::evaluatePlaneShowCount = 0;
    GameDataUtils::doubleBuffPlusCount = 0;
}

/// Gives the list one record per city of the table, in the table's order: new-game records for the
/// cities the document lacks.
void AddMissingCities() {
    const auto& names = GameDataUtils::_cityNameDataList;
    auto& list = *GameDataUtils::_gameCityDataList;
    if (!names) return;
    std::vector<GameCityData> ordered;
    std::size_t had = 0;
    for (std::size_t i = 0; i < names->size(); ++i) {
        auto it = std::find_if(list.begin(), list.end(), [&](const GameCityData& c) { return c.currentCity == (*names)[i]; });
        if (it != list.end()) {
            ordered.push_back(std::move(*it));
            ++had;
        } else {
            ordered.push_back(DBManager::NewGameCityData((*names)[i], static_cast<int>(i)));
        }
    }
    list = std::move(ordered);
    if (had > 0 && had < names->size())
        engine::Log::Warning("UserData holds " + std::to_string(had) + " of the " + std::to_string(names->size()) +
                             " cities; the others start as in a new game");
}

/// Keeps the read cities that the game has, once each: an entry naming another city, or one named
/// before, is noted and left out (its place in the list is the table's, not the document's).
std::vector<GameCityData> KnownCities(std::vector<GameCityData> read, MemberReader& r) {
    const auto& names = GameDataUtils::_cityNameDataList;
    if (!names) return read;
    if (read.size() > names->size())
        r.Note("\"gameCityData\" holds " + std::to_string(read.size()) + " cities; the game has " + std::to_string(names->size()));
    constexpr std::size_t kNamedProblems = 5;  // a long list of strangers is summed up
    std::size_t problems = 0;
    std::vector<GameCityData> kept;
    for (std::size_t i = 0; i < read.size(); ++i) {
        const std::string& name = read[i].currentCity;
        std::string problem;
        if (std::find(names->begin(), names->end(), name) == names->end())
            problem = "names the city \"" + name + "\", which the game does not have";
        else if (std::any_of(kept.begin(), kept.end(), [&](const GameCityData& c) { return c.currentCity == name; }))
            problem = "names the city \"" + name + "\" a second time";
        if (problem.empty()) {
            kept.push_back(std::move(read[i]));
            continue;
        }
        if (++problems <= kNamedProblems) r.Note("gameCityData entry " + std::to_string(i) + " " + problem);
    }
    if (problems > kNamedProblems)
        r.Note("and " + std::to_string(problems - kNamedProblems) + " more entries of \"gameCityData\" name no city of their own");
    return kept;
}

/// The float as the shortest text that reads back as the same float ("2.5", not 2.5000000xx).
double FloatForJson(float value) {
    char buf[32];
    // Widening 0.1f directly gives 0.10000000149011612; going through the shortest text gives the
    // double 0.1, which is what dump then writes.
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty()) out += "; ";
        out += p;
    }
    return out;
}

/// Copies a damaged document aside and logs what was wrong with it.
void ReportDamage(const char* key, const std::string& text, const std::vector<std::string>& problems) {
    // The copy is made before anything can save again, because the next SaveUserData or
    // SaveBuffData overwrites the damaged text under its own key.
    std::string aside = DBManager::KeepAside(key, text);
    DBManager::damageFoundOnLoad = true;
    engine::Log::Error(std::string(key) + " is damaged (" + Join(problems) + "); its stored text is kept under \"" +
                       aside + "\" and what could not be read takes its default");
}

// The city list doubles as the loaded marker, as LoadUserData creates one even for a new game. The
// save functions ask here first so that default values do not replace stored progress.
bool PlayerStateLoaded() { return GameDataUtils::_gameCityDataList != nullptr; }

/// Reads the player document's members into the state holder; what is damaged is noted in `problems`.
void ReadPlayerDocument(const json& doc, std::vector<std::string>& problems) {
    MemberReader r(doc, "", problems);
    auto& u = GameDataUtils::_userData;
    u.currentMoney = r.Big("currentMoney", 0);
    u.timeLifeEarnMoney = r.Big("timeLifeEarnMoney", u.currentMoney);
    u.resetProfitMutil = r.PositiveFloat("resetProfitMutil", 100.0f);
    u.resetTimes = r.Int("resetTimes", 0, 0);
    u.isAlreadShowInvest = r.Bool("isAlreadShowInvest", false);
    u.currentUserLevel = r.Int("currentUserLevel", 1, 1, UserLevelCap());
    u.currentExp = r.Big("currentExp", 0);
    u.isNewPlayerGuide = r.Bool("isNewPlayerGuide", true);
    u.guideIndex = r.Int("guideIndex", 0, 0);
    u.isFirstMonster = r.Bool("isFirstMonster", true);
    GameDataUtils::isEvaluate = r.Bool("isEvaluate", false);
    GameDataUtils::evaluatePlaneShowCount = r.Int("evaluatePlaneShowCount", 0, 0);
    GameDataUtils::doubleBuffPlusCount = r.Int("doubleBuffPlusCount", 0, 0);

    auto& list = *GameDataUtils::_gameCityDataList;
    if (const json* cities = r.Find("gameCityData")) {
        if (!cities->is_array()) {
            r.Damaged("gameCityData", *cities, "a JSON array");
        } else {
            std::vector<GameCityData> read;
            for (std::size_t i = 0; i < cities->size(); ++i) {
                const json& entry = (*cities)[i];
                if (!entry.is_object()) {
                    r.Note("gameCityData entry " + std::to_string(i) + " is not a JSON object; the city list stops there");
                    break;
                }
                read.push_back(ReadCity(entry, i, read.empty() ? nullptr : &read.back(), problems));
            }
            for (GameCityData& city : KnownCities(std::move(read), r)) list.push_back(std::move(city));
        }
    }
}

/// Reads the boost document's three times left into the global boosts.
void ReadBuffDocument(const json& doc, std::vector<std::string>& problems) {
    MemberReader r(doc, "", problems);
    GameDataUtils::doubleBuff_All.buffRemainTime = r.Int("Double_BuffRemainTime", 0);
    GameDataUtils::speedBuff_All.buffRemainTime = r.Int("Speed_BuffRemainTime", 0);
    GameDataUtils::specialBuff_All.buffRemainTime = r.Int("Special_BuffRemainTime", 0);
    GameDataUtils::doubleVideoPause = r.Int("Double_VideoPause", 0, 0, GameDataUtils::kDoubleVideoPause);
    GameDataUtils::offerVideoPause = r.Int("Offer_VideoPause", 0, 0, GameDataUtils::kOfferVideoPause);
}

/// Puts the player state and boosts back as they were when it goes (a document checked, not loaded).
class PlayerStateSnapshot {
public:
    PlayerStateSnapshot()
        : user_(GameDataUtils::_userData), cities_(GameDataUtils::_gameCityDataList), isEvaluate_(GameDataUtils::isEvaluate),
          showCount_(GameDataUtils::evaluatePlaneShowCount), plusCount_(GameDataUtils::doubleBuffPlusCount),
          buffs_{GameDataUtils::doubleBuff_All, GameDataUtils::speedBuff_All, GameDataUtils::specialBuff_All},
          pauses_{GameDataUtils::doubleVideoPause, GameDataUtils::offerVideoPause} {}
    ~PlayerStateSnapshot() {
        GameDataUtils::_userData = user_;
        GameDataUtils::_gameCityDataList = cities_;
        GameDataUtils::isEvaluate = isEvaluate_;
        GameDataUtils::evaluatePlaneShowCount = showCount_;
        GameDataUtils::doubleBuffPlusCount = plusCount_;
        GameDataUtils::doubleBuff_All = buffs_[0];
        GameDataUtils::speedBuff_All = buffs_[1];
        GameDataUtils::specialBuff_All = buffs_[2];
        GameDataUtils::doubleVideoPause = pauses_[0];
        GameDataUtils::offerVideoPause = pauses_[1];
    }
    PlayerStateSnapshot(const PlayerStateSnapshot&) = delete;
    PlayerStateSnapshot& operator=(const PlayerStateSnapshot&) = delete;

private:
    UserCurrentData user_;
    SharedList<GameCityData> cities_;
    bool isEvaluate_;
    std::int32_t showCount_;
    std::int32_t plusCount_;
    BuffData buffs_[3];
    std::int32_t pauses_[2];
};


}  // namespace

std::optional<json> DBManager::isOldUserJobj(std::string_view keyword) {
    StoredDocument stored = ReadStored(keyword);
    if (stored.kind != StoredDocument::Kind::Object) return std::nullopt;
    return std::move(stored.doc);
}

std::string DBManager::KeepAside(std::string_view key, const std::string& text) {
    // Numbers are tried from 1 up to the first free key or the first copy of the same text. If
    // "UserData_broken_1" holds another text and 2 is free, the text goes to "UserData_broken_2".
    for (int n = 1;; ++n) {
        std::string aside = std::string(key) + "_broken_" + std::to_string(n);
        if (!engine::PlayerPrefs::HasKey(aside)) {
            engine::PlayerPrefs::SetString(aside, text);
            return aside;
        }
        // The same damaged text seen again (a restart before the next save) is kept once.
        if (engine::PlayerPrefs::GetString(aside) == text) return aside;
    }
}

GameCityData DBManager::NewGameCityData(const std::string& cityName, int index) {
    GameCityData city;
    city.currentCity = cityName;
    city.currentCityIndex = 0;
    // Index 0, the first city of the table, is the only one that starts open; tower 0 is open in
    // all of them, ready for when the city is unlocked.
    city.UnLock = index == 0;
    city.currentStationLevel = 1;
    city.currentProfitLevel = 1;
    city.currentSpeedLevel = 1;
    city.StationInfoList = MakeSharedList<StationData>();
    for (int k = 0; k < GameDataUtils::maxStationCount; ++k) {
        StationData station;
        station.isUnLock = k == 0;
        station.contentPlaneLevel = NewGameCounters(k);
        city.StationInfoList->push_back(std::move(station));
    }
    return city;
}

void DBManager::LoadUserData() {
    // The flag is cleared here and not in LoadBuffData, so calling this first lets it report
    // damage from either document.
    damageFoundOnLoad = false;
    GameDataUtils::_userData = UserCurrentData{};
    GameDataUtils::_gameCityDataList = MakeSharedList<GameCityData>();

    StoredDocument stored = ReadStored(kUserData);
    if (stored.kind == StoredDocument::Kind::None) {
        GameDataUtils::isFirstRegister = true;
        SetNewGamePlayerValues();
        AddMissingCities();
        if (levelStartReport) levelStartReport("Level-" + std::to_string(1));
        return;
    }

    // A saved game: even a document that cannot be parsed at all was progress, so it is not a first
    // registration; the members read whole before the damage are kept, the rest take their defaults.
    GameDataUtils::isFirstRegister = false;
    std::vector<std::string> problems;
    // The parse problem goes in first, so a broken text is reported even when every member in it
    // was recovered.
    if (stored.kind == StoredDocument::Kind::Broken) problems.push_back(stored.problem);

    ReadPlayerDocument(stored.doc, problems);
    if (!problems.empty()) ReportDamage(kUserData, stored.text, problems);
    AddMissingCities();
}

void DBManager::LoadBuffData() {
    GameDataUtils::doubleBuff_All = BuffData{};
    GameDataUtils::speedBuff_All = BuffData{};
    GameDataUtils::specialBuff_All = BuffData{};
    GameDataUtils::doubleVideoPause = 0;
    GameDataUtils::offerVideoPause = 0;

    StoredDocument stored = ReadStored(kBuffData);
    if (stored.kind == StoredDocument::Kind::None) return;
    std::vector<std::string> problems;
    if (stored.kind == StoredDocument::Kind::Broken) problems.push_back(stored.problem);
    ReadBuffDocument(stored.doc, problems);
    if (!problems.empty()) ReportDamage(kBuffData, stored.text, problems);
}

std::string DBManager::BuildUserDataText() {
    const auto& u = GameDataUtils::_userData;
    // The ordered type writes members in the order they are assigned. The names have to match
    // those in ReadPlayerDocument and ReadCity, since an unmatched one would load as absent and
    // silently take its default.
    ordered_json doc = ordered_json::object();
    doc["currentMoney"] = u.currentMoney.ToString();
    doc["timeLifeEarnMoney"] = u.timeLifeEarnMoney.ToString();
    doc["resetProfitMutil"] = FloatForJson(u.resetProfitMutil);
    doc["resetTimes"] = u.resetTimes;
    doc["isAlreadShowInvest"] = u.isAlreadShowInvest;
    doc["currentUserLevel"] = u.currentUserLevel;
    doc["currentExp"] = u.currentExp.ToString();
    doc["isNewPlayerGuide"] = u.isNewPlayerGuide;
    doc["guideIndex"] = u.guideIndex;
    doc["isFirstMonster"] = u.isFirstMonster;
    doc["isEvaluate"] = GameDataUtils::isEvaluate;
    doc["evaluatePlaneShowCount"] = GameDataUtils::evaluatePlaneShowCount;
    doc["doubleBuffPlusCount"] = GameDataUtils::doubleBuffPlusCount;
    ordered_json cities = ordered_json::array();
    if (const auto& list = GameDataUtils::_gameCityDataList) {
        for (const GameCityData& c : *list) {
            ordered_json city = ordered_json::object();
            city["currentCity"] = c.currentCity;
            city["UnLock"] = c.UnLock;
            city["currentProfitLevel"] = c.currentProfitLevel;
            city["currentSpeedLevel"] = c.currentSpeedLevel;
            city["currentStationLevel"] = c.currentStationLevel;
            if (c.StationInfoList) {
                for (std::size_t k = 0; k < c.StationInfoList->size(); ++k) {
                    const StationData& st = (*c.StationInfoList)[k];
                    // A tower without a counter list is written as {}, which ReadCity loads as
                    // zeros, not as new-game counters.
                    ordered_json counters = ordered_json::object();
                    if (st.contentPlaneLevel)
                        for (std::size_t l = 0; l < st.contentPlaneLevel->size(); ++l)
                            counters["contentPlaneLevelItem" + std::to_string(l)] = (*st.contentPlaneLevel)[l];
                    city["contenPlaneLevelArray" + std::to_string(k)] = std::move(counters);
                    city["ContenPlaneStaiontisUnLock" + std::to_string(k)] = st.isUnLock;
                }
            }
            cities.push_back(std::move(city));
        }
    }
    doc["gameCityData"] = std::move(cities);
    // Text that is not valid UTF-8 is written with replacement characters; the default handler
    // would throw and the save would be lost.
    return doc.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::string DBManager::BuildBuffDataText() {
    ordered_json doc = ordered_json::object();
    doc["Double_BuffRemainTime"] = GameDataUtils::doubleBuff_All.buffRemainTime;
    doc["Speed_BuffRemainTime"] = GameDataUtils::speedBuff_All.buffRemainTime;
    doc["Special_BuffRemainTime"] = GameDataUtils::specialBuff_All.buffRemainTime;
    doc["Double_VideoPause"] = GameDataUtils::doubleVideoPause;
    doc["Offer_VideoPause"] = GameDataUtils::offerVideoPause;
    return doc.dump();
}

void DBManager::SaveUserData() {
    if (!PlayerStateLoaded()) {
        engine::Log::Warning("UserData not saved: the player state was never loaded");
        return;
    }
    engine::PlayerPrefs::SetString(kUserData, BuildUserDataText());
}

void DBManager::SaveBuffData() {
    if (!PlayerStateLoaded()) {
        engine::Log::Warning("BuffData not saved: the player state was never loaded");
        return;
    }
    engine::PlayerPrefs::SetString(kBuffData, BuildBuffDataText());
}

void DBManager::SaveData() {
    UpdateMineData();
    if (!PlayerStateLoaded()) {
        engine::Log::Warning("progress not saved: the player state was never loaded");
        return;
    }
    // All documents in one write, so that a save is kept whole or not at all (a nearly full disk
    // takes the small one and refuses the large one). A failed write is logged by the store, once
    // per cause, and shown by the game.
    if (engine::PlayerPrefs::Apply({{kUserData, BuildUserDataText()},
                                    {kBuffData, BuildBuffDataText()},
                                    {DBManager::kPlayerStatsKey, BuildPlayerStatsText()}}))
        engine::Log::Info("progress saved: level " + std::to_string(GameDataUtils::_userData.currentUserLevel) + ", lifetime earnings " +
                          GameDataUtils::_userData.timeLifeEarnMoney.ToString());
}

std::vector<std::string> DBManager::UserDataProblems(const json& doc) {
    std::vector<std::string> problems;
    if (!doc.is_object()) return {"not a JSON object"};
    // The snapshot has to be taken before the list is replaced in the next line; it puts the real
    // state back on return.
    PlayerStateSnapshot keep;
    GameDataUtils::_gameCityDataList = MakeSharedList<GameCityData>();
    ReadPlayerDocument(doc, problems);
    auto cities = doc.find("gameCityData");
    // Loading tolerates a save without cities and fills them in, but a check counts it as a
    // problem.
    if (cities == doc.end()) problems.push_back("\"gameCityData\" is missing");
    else if (cities->is_array() && cities->empty()) problems.push_back("\"gameCityData\" holds no city");
    return problems;
}

std::vector<std::string> DBManager::BuffDataProblems(const json& doc) {
    std::vector<std::string> problems;
    if (!doc.is_object()) return {"not a JSON object"};
    PlayerStateSnapshot keep;
    ReadBuffDocument(doc, problems);
    return problems;
}

void DBManager::UpdateMineData() {
    auto& list = GameDataUtils::_gameCityDataList;
    if (!list) return;
    const GameCityData& current = GameDataUtils::_currentGameCityData;
    for (auto& entry : *list)
        if (entry.currentCity == current.currentCity) entry = current;
}

void DBManager::ClearPlayerDataByReset() {
    auto& u = GameDataUtils::_userData;
    // Of the values in _userData, only money, level and experience go back to their start.
    // Lifetime earnings, resetTimes and resetProfitMutil are not touched here.
    u.currentMoney = 0;
    u.currentUserLevel = 1;
    u.currentExp = 0;
    if (!GameDataUtils::_gameCityDataList) GameDataUtils::_gameCityDataList = MakeSharedList<GameCityData>();
    if (const auto& names = GameDataUtils::_cityNameDataList)
        for (std::size_t i = 0; i < names->size(); ++i)
            GameDataUtils::_gameCityDataList->push_back(NewGameCityData((*names)[i], static_cast<int>(i)));
}
